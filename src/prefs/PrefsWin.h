#pragma once

#include "framework/WindowAccessor.h"

// The preferences window. This is the least the program needs until the preferences window is
// built: it opens and closes with its open flag and menu text, and docks beside the main
// window; it shows no settings yet.
class PrefsWin : public Window {
public:
    PrefsWin();

    void Event_Open() override;
    void Event_Close() override;
};

// The one preferences window (Get() creates it when none is open).
inline WindowAccessor<PrefsWin> ThePrefsWin;
