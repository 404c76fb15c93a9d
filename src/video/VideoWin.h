#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

#include <functional>
#include <memory>

class MoviePlayerControl;
class StaticText;
class Timer;

// The video window: clips ("FILM") and pictures ("PICT") play in its player VideoPlayer, in a
// floating window or covering the screen (Globals::FullMovie, Globals::PictFull). The playback
// engine loads, sizes, places and shows it; the window hands the end of each clip or picture
// back to the engine (MainWin::Stopped), restarts a clip that stopped before its end, calls up
// the movie controller on a click at a full-screen clip and remembers where it was moved.
class VideoWin : public Window {
public:
    VideoWin();
    ~VideoWin() override;

    MoviePlayerControl* VideoPlayer { nullptr };
    StaticText* pText { nullptr };       // " < PA U S E D >", hidden
    std::unique_ptr<Timer> Timer1;       // 200 ms: shows the movie controller after a click
    std::unique_ptr<Timer> moveTimer;    // 250 ms after a move: moves are remembered again
    std::unique_ptr<Timer> stutterfix;   // 10 ms: plays again after the controller closed

    // Set when the window opens, cleared 250 ms after a move: moves meanwhile are the
    // program's own placing and are not remembered.
    bool vwopen { false };

    void VideoPlayer_MouseMove(int x, int y);
    void VideoPlayer_Stop();
    void VideoPlayer_Play();
    void Timer1_Action();
    void moveTimer_Action();
    void stutterfix_Action();

    void Event_Moved() override;
    void Event_Close() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_Open() override;
    bool Event_KeyDown(const QString& key) override;

    // Run by the open and close events with the new open state (the main window sets its
    // VideoWinUp from it).
    static std::function<void(bool open)>& OpenChanged();

    // The current entry (Globals::CurrentSong + 1) is shown full screen.
    static bool CurrentIsFullScreen();
};

inline WindowAccessor<VideoWin> TheVideoWin;
