#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

class ProgressBar;
class PushButton;
class StaticText;

// The progress window of the re-inspection of every entry (MainWin::TypeUpdate). Callers Show
// it, paint it (RefreshRect), then drive ProgressBar1 (Maximum = entries, Value = entry) and
// close it at the end. It opens 75 pixels below the framework's placement.
class TypeUpdateWin : public Window {
public:
    TypeUpdateWin();
    void Event_Open() override;

    StaticText* StaticText1 { nullptr }; // white copy of the text
    StaticText* StaticText2 { nullptr }; // black copy, above it
    ProgressBar* ProgressBar1 { nullptr };
};

inline WindowAccessor<TypeUpdateWin> TheTypeUpdateWin;

// The notice after a re-inspection: the playlist now holds the extra media information;
// "Later" closes it, "Save" saves the playlist (to its file, or asking for one) and closes it.
// It counts in Globals::AnyWinUp while open and sounds the alert as it opens (click sounds on).
class TypesUpdated : public Window {
public:
    TypesUpdated();
    void Event_Open() override;
    void Event_Close() override;

    void PushButton1_Action(); // Later
    void PushButton2_Action(); // Save

    StaticText* StaticText2 { nullptr };
    StaticText* StaticText1 { nullptr };
    PushButton* PushButton1 { nullptr };
    PushButton* PushButton2 { nullptr };
};

inline WindowAccessor<TypesUpdated> TheTypesUpdated;
