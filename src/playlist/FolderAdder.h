#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

class ProgressBar;
class StaticText;

// The add-files progress window: a 276 by 87 sheet that the drain of the add-files queue shows
// while it adds more than one file, with a counter "k of n items...", a bar, and the hint that
// Ctrl-period stops the adding. It places itself 110 pixels below the top of its anchor window
// (the main window), centred on it, and counts itself in Globals::AnyWinUp while open.
class FolderAdder : public Window {
public:
    FolderAdder();

    void Event_Open() override;
    void Event_Close() override;

    // The window it is placed on; set by the main window before the first drain.
    static Window* Anchor;

    StaticText* cntinfo2 { nullptr };
    StaticText* StaticText2 { nullptr };
    StaticText* StaticText1 { nullptr };
    ProgressBar* ProgressBar1 { nullptr };
    StaticText* cntinfo1 { nullptr };
    StaticText* StaticText5 { nullptr };
};

inline WindowAccessor<FolderAdder> TheFolderAdder;
