#include "dialogs/SaveFirst.h"

#include "framework/PushButton.h"
#include "framework/RadioButton.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "state/Globals.h"

#include <QGuiApplication>

SaveFirst::SaveFirst()
    : Window(Frame::Modal, MainWin::InstanceIfOpen())
{
    SetBounds(0, 0, 340, 170);
    SetResizable(false);
    SetTitle(QStringLiteral(" Load new playlist "));
    new StaticText(this, 20, 12, 300, 16, QStringLiteral("You have items in the playlist -"));
    new StaticText(this, 20, 28, 300, 16, QStringLiteral("how do you wish to proceed?"));
    SaveChoice = new RadioButton(this, 20, 54, 300, 18, QStringLiteral("SAVE current playlist first, then load"));
    CloseChoice = new RadioButton(this, 20, 74, 300, 18, QStringLiteral("CLOSE current without saving, then load"));
    AppendChoice = new RadioButton(this, 20, 94, 300, 18, QStringLiteral("APPEND loaded playlist to current"));
    // AppendList: 0 save first, 1 append, 2 replace.
    switch (Globals::AppendList) {
    case 1:
        AppendChoice->SetValue(true);
        break;
    case 2:
        CloseChoice->SetValue(true);
        break;
    default:
        SaveChoice->SetValue(true);
        break;
    }
    CancelButton = new PushButton(this, 150, 130, 80, 24, QStringLiteral("Cancel"));
    CancelButton->SetCancel(true);
    CancelButton->Action = [this] { CancelButton_Action(); };
    ExecuteButton = new PushButton(this, 240, 130, 80, 24, QStringLiteral("Execute"));
    ExecuteButton->SetDefault(true);
    ExecuteButton->Action = [this] { ExecuteButton_Action(); };
}

void SaveFirst::ExecuteButton_Action()
{
    if (SaveChoice->Value())
        Globals::LoadAction = 1;
    else if (CloseChoice->Value())
        Globals::LoadAction = 2;
    else
        Globals::LoadAction = 3;
    Close();
}

void SaveFirst::CancelButton_Action()
{
    Globals::LoadAction = 0;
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
    if (Queued()) {
        Globals::LoadAction = *Queued();
        Queued().reset();
        return;
    }
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        Globals::LoadAction = 0;
        return;
    }
    Globals::LoadAction = 0;
    auto* dialog = new SaveFirst();
    dialog->Open();
    dialog->ShowModal();
}
