#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

class ProgressBar;
class PushButton;
class StaticText;

// The progress window of the re-inspection of every entry (MainWin::TypeUpdate), and the notice
// shown after it that suggests saving the list again. The least the program needs until the
// playlist tools are built.
class TypeUpdateWin : public Window {
public:
    TypeUpdateWin();
    void Event_Open() override;

    StaticText* Info { nullptr };
    ProgressBar* ProgressBar1 { nullptr };
};

inline WindowAccessor<TypeUpdateWin> TheTypeUpdateWin;

class TypesUpdated : public Window {
public:
    TypesUpdated();
    void Event_Open() override;
    void Event_Close() override;

    void LaterButton_Action();
    void SaveButton_Action();

    PushButton* LaterButton { nullptr };
    PushButton* SaveButton { nullptr };
};

inline WindowAccessor<TypesUpdated> TheTypesUpdated;
