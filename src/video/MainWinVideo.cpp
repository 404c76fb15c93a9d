// The main window's video presentation: full screen, movie controller, video window checks.
// The least the program needs until its part is built: empty bodies, so that everything links.
#include "mainwindow/MainWin.h"


void MainWin::InitFullscreen()
{
}

void MainWin::ShowVideoBar()
{
}

void MainWin::VideoWinCheck()
{
}
