/*
 * Asks whether to save a changed playlist before quitting and leaves the answer in
 * Globals::gAvsluta. AskToSave picks the prompt, then either presses a button itself or waits for
 * the user; the handlers of QuitPrompt set the flag in both cases. The two derived windows differ
 * only in size, layout, wording and the save mode handed to MainWin::SaveList. g_asking tells the
 * Save handler whether a close request is already waiting for the answer.
 */
#include "dialogs/QuitPrompts.h"

#include "app/App.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "state/Globals.h"

#include <QGuiApplication>

namespace {

const QString kFont = QStringLiteral("Verdana");
const QColor kWhite { 255, 255, 255 };
const QColor kBlack { 0, 0, 0 };

// Holds at most one answer: queueing a second before a prompt has used the first replaces it.
std::optional<QuitPrompts::Answer>& Queued()
{
    static std::optional<QuitPrompts::Answer> answer;
    return answer;
}

// True while AskToSave waits for the prompt: the close request that asked is still running and
// lets the close go on once the prompt has confirmed, so "Save" must not start a second close
// of the main window from inside the first (its close events would run twice).
bool g_asking = false;

// The destructor clears the flag on every way out of AskToSave, the early return included. The
// flag is a plain bool, so an inner scope would clear it for the outer one too.
struct AskingScope {
    AskingScope() { g_asking = true; }
    ~AskingScope() { g_asking = false; }
};

} // namespace

QuitPrompt::QuitPrompt(int width, int height, const QString& saveMode)
    : WarningNotice(width, height, Frame::Sheet, MainWin::InstanceIfOpen())
    , m_saveMode(saveMode)
{
}

void QuitPrompt::Build(const Layout& l)
{
    AddText(l.line1Left + 1, l.line1Top + 1, l.shadowLine1Width, 17, l.line1, kFont, 10, kWhite);
    AddText(l.line2Left + 1, l.line2Top + 1, l.shadowLine2Width, 17, l.line2, kFont, 10, kWhite);
    AddText(l.headLeft + 1, l.headTop + 1, l.headShadowWidth, 17, l.heading, kFont, 11, kWhite, true);
    StaticText1 = AddText(l.headLeft, l.headTop, l.headWidth, 17, l.heading, kFont, 11, kHeading, true);
    MakeSign();
    AddText(l.line1Left, l.line1Top, l.line1Width, 17, l.line1, kFont, 10, kBlack);
    AddText(l.line2Left, l.line2Top, l.line2Width, 17, l.line2, kFont, 10, kBlack);
    OKButton = AddButton(l.saveLeft, l.buttonTop, 55, 20, QStringLiteral("Save"), kFont, 10);
    OKButton->SetDefault(true);
    OKButton->Action = [this] { OKButton_Action(); };
    NoButton = AddButton(l.noLeft, l.buttonTop, 48, 20, QStringLiteral("No"), kFont, 10);
    NoButton->Action = [this] { NoButton_Action(); };
    CancelButt = AddButton(67, l.buttonTop, 57, 20, QStringLiteral("Cancel"), kFont, 10);
    CancelButt->Action = [this] { CancelButt_Action(); };
}

void QuitPrompt::Event_Open()
{
    OpenCommon();
}

void QuitPrompt::OKButton_Action()
{
    // Copied before Close so that no member of the window is needed afterwards.
    const QString mode = m_saveMode;
    Close();
    MainWin* main = MainWin::InstanceIfOpen();
    // A save dialog cancelled or a save that failed (and said so) keeps the program running
    // with the list as it was, as "Cancel" does: quitting then would lose the changes.
    Globals::gAvsluta = !main || main->SaveList(mode);
    if (!Globals::gAvsluta)
        return;
    // RequestQuit() returns the stored function, which is tested for being empty first; the second
    // pair of parentheses calls it.
    if (!g_asking && QuitPrompts::RequestQuit())
        QuitPrompts::RequestQuit()();
}

void QuitPrompt::NoButton_Action()
{
    // The flag is set before Close, so AskToSave reads the new value once its wait ends.
    Globals::gAvsluta = true;
    Close();
}

void QuitPrompt::CancelButt_Action()
{
    Globals::gAvsluta = false;
    Close();
}

ChangedWin::ChangedWin()
    : QuitPrompt(289, 121, QStringLiteral("DONTASK"))
{
    // The numbers follow Layout's field order. The last three, 79, 205 and 139, are the top of the
    // button row and the left edges of "Save" and "No"; as all are int, swapping two still
    // compiles.
    Build({ 66, 36, 202, 66, 50, 202, 66, 20, 121, 111, 193, 201, 79, 205, 139,
        QStringLiteral("SAVE CHANGES?"), QStringLiteral("Do you wish to save your changes to"),
        QStringLiteral("the current playlist before quitting?") });
}

NewListWin::NewListWin()
    : QuitPrompt(274, 116, QStringLiteral("ASK"))
{
    Build({ 67, 32, 194, 67, 47, 142, 66, 17, 168, 167, 194, 142, 74, 194, 134,
        QStringLiteral("UNSAVED NEW PLAYLIST"), QStringLiteral("Do you wish to save the new playlist"),
        QStringLiteral("before quitting ORVEL?") });
}

namespace QuitPrompts {

bool PromptWanted()
{
    // Once "Save" or "No" has confirmed the quit, a further close request does not ask again.
    return !Globals::gAvsluta && Globals::Changed && Globals::SaveQuit && Globals::NrOfSongs != 0;
}

bool AskToSave()
{
    MainWin* main = MainWin::InstanceIfOpen();
    QuitPrompt* prompt = nullptr;
    // Without a main window there is no name to test, so the prompt for an unnamed playlist is
    // used.
    if (!main || main->PlayListName.isEmpty())
        prompt = TheNewListWin.Get();
    else
        prompt = TheChangedWin.Get();

    const AskingScope asking;
    const bool headless = QGuiApplication::platformName() == QStringLiteral("offscreen");
    if (Queued() || headless) {
        const Answer answer = Queued().value_or(Answer::Cancel);
        // Cleared before the button is pressed, so an answer serves one prompt only.
        Queued().reset();
        switch (answer) {
        case Answer::Save:
            prompt->OKButton_Action();
            break;
        case Answer::No:
            prompt->NoButton_Action();
            break;
        case Answer::Cancel:
            prompt->CancelButt_Action();
            break;
        }
        return Globals::gAvsluta;
    }
    prompt->ShowModal();
    return Globals::gAvsluta;
}

void QueueAnswer(Answer answer)
{
    Queued() = answer;
}

void ClearAnswers()
{
    Queued().reset();
}

std::function<void()>& RequestQuit()
{
    // App::Current is looked up at each call, so the default does nothing while no App exists.
    static std::function<void()> request = [] {
        if (App* app = App::Current())
            app->RequestQuit();
    };
    return request;
}

} // namespace QuitPrompts
