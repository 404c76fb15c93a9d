#pragma once

#include "framework/Window.h"

#include <optional>

class PushButton;
class RadioButton;

// The modal load-playlist dialog " Load new playlist ": save the current list first, close it
// without saving, or append the loaded list. The least the program needs until the dialogs
// are built. Its answer goes to Globals::LoadAction: 1 save first, 2 replace, 3 append,
// 0 cancel; the choice preselected comes from Globals::AppendList.
class SaveFirst : public Window {
public:
    SaveFirst();

    void ExecuteButton_Action();
    void CancelButton_Action();

    RadioButton* SaveChoice { nullptr };
    RadioButton* CloseChoice { nullptr };
    RadioButton* AppendChoice { nullptr };
    PushButton* ExecuteButton { nullptr };
    PushButton* CancelButton { nullptr };

    // Shows the dialog modally and leaves the choice in Globals::LoadAction. Where no dialog
    // can be answered (no display) it answers "Cancel" unless a test queued an answer.
    static void Ask();
    static void QueueAnswer(int loadAction);
    static void ClearAnswers();

private:
    static std::optional<int>& Queued();
};
