#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

#include <functional>

class MoviePlayerControl;

// The video window: clips and pictures play in its player VideoPlayer. The least the program
// needs until the video part is built: a plain window with the player, placed and titled by
// the playback engine, whose open and close events keep the main window's VideoWinUp.
class VideoWin : public Window {
public:
    VideoWin();
    ~VideoWin() override;

    MoviePlayerControl* VideoPlayer { nullptr };

    void Event_Open() override;
    void Event_Close() override;
    void Event_Moved() override;

    // Run by the open and close events with the new open state (the main window sets its
    // VideoWinUp from it).
    static std::function<void(bool open)>& OpenChanged();
};

inline WindowAccessor<VideoWin> TheVideoWin;
