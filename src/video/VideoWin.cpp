#include "video/VideoWin.h"

#include "framework/MoviePlayerControl.h"
#include "state/Globals.h"

VideoWin::VideoWin()
    : Window(Frame::Document)
{
    SetBounds(100, 100, 320, 240);
    SetBackColor(QColor(0, 0, 0));
    SetHasBackColor(true);
    VideoPlayer = new MoviePlayerControl(this, 0, 0, 320, 256);
}

VideoWin::~VideoWin() = default;

std::function<void(bool)>& VideoWin::OpenChanged()
{
    static std::function<void(bool)> handler;
    return handler;
}

void VideoWin::Event_Open()
{
    if (OpenChanged())
        OpenChanged()(true);
}

void VideoWin::Event_Close()
{
    if (VideoPlayer) {
        VideoPlayer->Stop();
        VideoPlayer->SetMovie(nullptr);
    }
    if (OpenChanged())
        OpenChanged()(false);
}

void VideoWin::Event_Moved()
{
    if (!Globals::vsetup && !FullScreen()) {
        Globals::vtop = Top();
        Globals::vleft = Left();
    }
}
