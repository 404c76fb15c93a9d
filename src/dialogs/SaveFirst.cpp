/*
 * Asks what to do with the current playlist before another is loaded and leaves the choice in
 * Globals::LoadAction: 0 cancel, 1 save first, 2 close without saving, 3 append. Each radio
 * handler writes its number at once, so "Execute" only has to close the window. The handlers also
 * store the choice in Globals::AppendList, from which Event_Open preselects a button. Ask is the
 * way in: it uses a queued answer, cancels on the offscreen platform, or shows the dialog and
 * waits.
 */
#include "dialogs/SaveFirst.h"

#include "framework/PushButton.h"
#include "framework/RadioButton.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "state/Globals.h"

#include <QGuiApplication>

namespace {
const QString kFont = QStringLiteral("Verdana");
constexpr int kRadioLeft = 66;
} // namespace

SaveFirst::SaveFirst()
    : WarningNotice(289, 146, Frame::Sheet, MainWin::InstanceIfOpen())
{
    SetTitle(QStringLiteral(" Load new playlist "));
    MakeSign();
    const QString heading = QStringLiteral("You have items in the playlist -\nhow do you wish to proceed?");
    AddText(67, 17, 199, 31, heading, kFont, 10, QColor(255, 255, 255), true)->SetMultiLine(true);
    StaticText1 = AddText(65, 16, 199, 31, heading, kFont, 10, QColor(153, 0, 0), true);
    StaticText1->SetMultiLine(true);

    // The captions set in the bundled font need more room than 194 or 210 pixels: each button
    // reaches to the window's right edge, so the texts show whole.
    const auto radio = [this](int top, const QString& caption) {
        // With the window 289 wide this gives 289 - 66 = 223 pixels.
        auto* button = new RadioButton(this, kRadioLeft, top, Width() - kRadioLeft, 16, caption);
        button->SetTextFont(kFont);
        button->SetTextSize(9);
        return button;
    };
    SaveButton = radio(44, QStringLiteral("SAVE current playlist first, then load"));
    SaveButton->Action = [this] { SaveButton_Action(); };
    LoadButton = radio(63, QStringLiteral("CLOSE current without saving, then load"));
    LoadButton->Action = [this] { LoadButton_Action(); };
    AppendButton = radio(82, QStringLiteral("APPEND loaded playlist to current"));
    AppendButton->Action = [this] { AppendButton_Action(); };

    CancelButton = AddButton(64, 106, 80, 20, QStringLiteral("Cancel"), kFont, 10);
    CancelButton->Action = [this] { CancelButton_Action(); };
    ExeButton = AddButton(183, 106, 81, 20, QStringLiteral("Execute"), kFont, 10);
    ExeButton->SetDefault(true);
    ExeButton->Action = [this] { ExeButton_Action(); };
}

void SaveFirst::Event_Open()
{
    OpenCommon();
    // Selecting the default runs its handler, so LoadAction holds it before the user acts.
    switch (Globals::AppendList) {
    case 0:
        SaveButton->SetValue(true);
        break;
    case 1:
        AppendButton->SetValue(true);
        break;
    case 2:
        LoadButton->SetValue(true);
        break;
    // Another number selects no button and leaves LoadAction as it was.
    default:
        break;
    }
}

void SaveFirst::SaveButton_Action()
{
    Globals::LoadAction = 1;
    Globals::AppendList = 0;
}

void SaveFirst::LoadButton_Action()
{
    Globals::LoadAction = 2;
    Globals::AppendList = 2;
}

void SaveFirst::AppendButton_Action()
{
    // The two globals number the choices differently: append is 3 here but 1 in AppendList. The
    // switch in Event_Open must stay the inverse of what these handlers store.
    Globals::LoadAction = 3;
    Globals::AppendList = 1;
}

void SaveFirst::CancelButton_Action()
{
    // AppendList is not reset, so the button selected last is offered again next time.
    Globals::LoadAction = 0;
    Close();
}

void SaveFirst::ExeButton_Action()
{
    Close();
}

std::optional<int>& SaveFirst::Queued()
{
    static std::optional<int> answer;
    return answer;
}

void SaveFirst::QueueAnswer(int loadAction)
{
    Queued() = loadAction;
}

void SaveFirst::ClearAnswers()
{
    Queued().reset();
}

void SaveFirst::Ask()
{
    // Tested before the platform, so a queued answer also counts offscreen. It is used up here,
    // and AppendList stays as it was.
    if (Queued()) {
        Globals::LoadAction = *Queued();
        Queued().reset();
        return;
    }
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        Globals::LoadAction = 0;
        return;
    }
    auto* dialog = new SaveFirst();
    dialog->Open();
    dialog->ShowModal();
}
