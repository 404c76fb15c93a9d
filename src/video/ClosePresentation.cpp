#include "video/ClosePresentation.h"

#include "mainwindow/MainWin.h"
#include "state/Globals.h"
#include "video/Blanker.h"
#include "video/FullScreenWin.h"
#include "video/MovieControl.h"
#include "video/VideoWin.h"

void ClosePresentationWindows()
{
    MainWin* main = MainWin::InstanceIfOpen();
    if (main && main->VideoWinUp) {
        if (VideoWin* video = TheVideoWin.Instance())
            video->Close();
    }
    if (Globals::BlankUp) {
        if (Blanker* blanker = TheBlanker.Instance())
            blanker->Close();
        Globals::BlankUp = false;
    }
    if (Globals::MControlUp) {
        if (MovieControl* control = TheMovieControl.Instance())
            control->Close();
        Globals::MControlUp = false;
    }
    // The audio full-screen display too: left up, it covered the notice and went on showing
    // the song that was stopped.
    if (FullScreenWin* full = TheFullScreenWin.Instance())
        full->EndNow();
}
