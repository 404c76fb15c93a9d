#pragma once

#include "dialogs/WarningNotice.h"
#include "framework/WindowAccessor.h"

#include <functional>
#include <optional>

// The two prompts at quit for a changed playlist: ChangedWin ("SAVE CHANGES?") for a playlist
// with a name, NewListWin ("UNSAVED NEW PLAYLIST") for one without. Both are modal and answer
// through Globals::gAvsluta: "Save" saves, then confirms and asks the application to quit, or,
// when the save dialog was cancelled or the save failed, answers as "Cancel"; "No" confirms;
// "Cancel" withdraws the confirmation.
class QuitPrompt : public WarningNotice {
public:
    void Event_Open() override;

    void OKButton_Action();   // "Save" (the default button)
    void NoButton_Action();   // "No"
    void CancelButt_Action(); // "Cancel"

    StaticText* StaticText1 { nullptr };
    PushButton* OKButton { nullptr };
    PushButton* NoButton { nullptr };
    PushButton* CancelButt { nullptr };

protected:
    QuitPrompt(int width, int height, const QString& saveMode);

    // Builds the controls in their order: white lines, heading, sign, black lines, buttons.
    struct Layout {
        int line1Left, line1Top, line1Width;
        int line2Left, line2Top, line2Width;
        int headLeft, headTop, headWidth;
        int headShadowWidth;
        int shadowLine1Width, shadowLine2Width;
        int buttonTop, saveLeft, noLeft;
        QString heading, line1, line2;
    };
    void Build(const Layout& layout);

private:
    QString m_saveMode;
};

class ChangedWin : public QuitPrompt {
public:
    ChangedWin();
};

class NewListWin : public QuitPrompt {
public:
    NewListWin();
};

inline WindowAccessor<ChangedWin> TheChangedWin;
inline WindowAccessor<NewListWin> TheNewListWin;

namespace QuitPrompts {

enum class Answer { Save, No, Cancel };

// Whether quitting now should first ask to save the playlist: the quit is not yet confirmed
// (Globals::gAvsluta), the playlist changed, the user asked to be prompted (Globals::SaveQuit)
// and the playlist has entries.
bool PromptWanted();

// Shows the prompt that fits the playlist (NewListWin without a name, else ChangedWin) modally
// and returns Globals::gAvsluta once it has closed: true lets the quit go on, false cancels it.
// Where no modal window can be answered (the offscreen platform) a queued answer is pressed;
// without one the prompt answers "Cancel", so nothing is lost.
bool AskToSave();

// Test injection: the button the next prompt presses.
void QueueAnswer(Answer answer);
void ClearAnswers();

// How "Save" asks the application to quit; by default the running App's quit request. Not
// used while AskToSave waits: the close request that called it goes on by itself.
// Tests replace it to record the request.
std::function<void()>& RequestQuit();

} // namespace QuitPrompts
