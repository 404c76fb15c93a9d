#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

class GroupBox;
class PushButton;
class RadioButton;

// The sort dialog: picks one of the three playlist orders and runs it on the main window.
// It preselects the order chosen last in this run (Globals::SortMeth) and is closed, never
// hidden, by Cancel, Sort and its close box, so each opening starts from the layout.
class SortWin : public Window {
public:
    SortWin();
    void Event_Open() override;

    void PushButton1_Action(); // Cancel
    void PushButton2_Action(); // Sort

    GroupBox* GroupBox2 { nullptr };
    RadioButton* Scramble { nullptr };
    RadioButton* Descend { nullptr };
    RadioButton* Ascend { nullptr };
    PushButton* PushButton1 { nullptr };
    PushButton* PushButton2 { nullptr };
};

inline WindowAccessor<SortWin> TheSortWin;
