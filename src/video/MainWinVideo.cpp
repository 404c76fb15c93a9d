// The main window's video presentation: full screen, movie controller, video window checks.
// The least the program needs until its part is built: the video window check keeps or
// closes the video window; full screen and the movie controller do nothing yet.
#include "mainwindow/MainWin.h"
#include "video/VideoWinCheck.h"


void MainWin::InitFullscreen()
{
}

void MainWin::ShowVideoBar()
{
}

void MainWin::VideoWinCheck()
{
    VideoWinCheckStandIn(*this);
}
