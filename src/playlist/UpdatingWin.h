#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

class ProgressBar;
class PushButton;
class StaticText;

// The progress window of the relink's folder pass: the count of entries found and updated,
// an indeterminate bar while the pass runs, and "Done!" (enabled at the end) that closes the
// relink window and then this one. It opens where the relink window stands.
class UpdatingWin : public Window {
public:
    UpdatingWin();
    void Event_Open() override;

    void DoneButton_Action();
    // Shows the count in both copies of the count text.
    void SetCount(int count);
    // The pass is over: "Done!" enabled, the bar full.
    void Finish();

    StaticText* foundnr2 { nullptr };
    StaticText* foundnr { nullptr };
    PushButton* DoneButton { nullptr };
    ProgressBar* ProgressBar1 { nullptr };
};

inline WindowAccessor<UpdatingWin> TheUpdatingWin;
