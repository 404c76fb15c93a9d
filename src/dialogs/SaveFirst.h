#pragma once

#include "dialogs/WarningNotice.h"

#include <optional>

class PushButton;
class RadioButton;
class StaticText;

// The load-playlist choice " Load new playlist ": save the current list first, close it without
// saving, or append the loaded list; or cancel. Modal. Its answer goes to Globals::LoadAction
// (1 save first, 2 replace, 3 append, 0 cancel); the option chosen becomes the next default
// through Globals::AppendList (0 save first, 1 append, 2 replace).
class SaveFirst : public WarningNotice {
public:
    SaveFirst();

    void Event_Open() override;

    void SaveButton_Action();   // LoadAction 1, AppendList 0
    void LoadButton_Action();   // LoadAction 2, AppendList 2
    void AppendButton_Action(); // LoadAction 3, AppendList 1
    void CancelButton_Action(); // LoadAction 0, closes
    void ExeButton_Action();    // closes; the answer is the option shown selected
    void ExecuteButton_Action() { ExeButton_Action(); }

    StaticText* StaticText1 { nullptr };
    RadioButton* SaveButton { nullptr };
    RadioButton* LoadButton { nullptr };
    RadioButton* AppendButton { nullptr };
    PushButton* CancelButton { nullptr };
    PushButton* ExeButton { nullptr };

    // Shows the dialog modally; the answer is left in Globals::LoadAction (the caller sets its
    // default first). Where no dialog can be answered (the offscreen platform) it answers
    // "Cancel" unless a test queued an answer.
    static void Ask();
    static void QueueAnswer(int loadAction);
    static void ClearAnswers();

private:
    static std::optional<int>& Queued();
};
