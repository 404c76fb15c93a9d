#pragma once

#include "framework/WindowAccessor.h"

// The track mixer window. This is the least the program needs until the mixer is built: the
// window opens and closes with its open flag, help texts, click sounds and menu text, and
// docks below the main window; it shows no settings yet.
class XfadeWin : public Window {
public:
    XfadeWin();

    // Loads the selected row's settings into the mixer's controls (none yet).
    void UpdateXWin();

    void Event_Open() override;
    void Event_Close() override;
};

// The one track mixer window (Get() creates it when none is open).
inline WindowAccessor<XfadeWin> TheXfadeWin;
