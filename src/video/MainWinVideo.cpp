// The main window's video presentation: entering the audio full-screen display, the movie
// controller's toggle and the presentation check made whenever a clip or picture ends.
#include "mainwindow/MainWin.h"

#include "framework/StaticText.h"
#include "framework/Timer.h"
#include "mainwindow/MainWinCalls.h"
#include "media/DisplayFader.h"
#include "mixer/XfadeWin.h"
#include "prefs/PrefsWin.h"
#include "state/Globals.h"
#include "video/Blanker.h"
#include "video/FullScreenWin.h"
#include "video/MovieControl.h"
#include "video/VideoWin.h"
#include "video/VideoWinCheck.h"

// Opens the display and then fills it. The window is shown first, because its Event_Open places
// the panel and registers the callbacks that the refresh calls at the end write through.
void MainWin::InitFullscreen()
{
    // Closed, not hidden: leaving the display does not bring them back.
    if (Globals::PrefsUp && ThePrefsWin.IsOpen())
        ThePrefsWin.Instance()->Close();
    if (Globals::xWinUp && TheXfadeWin.IsOpen())
        TheXfadeWin.Instance()->Close();
    Hide();
    FullScreenWin* window = TheFullScreenWin.Get();
    window->Show();
    // Must come before NameFieldUpdate, RecountTotalLength and QuickUpdateCounter: they write to
    // the display only while FullScreen() is true.
    SetFullScreen(true);
    const QString playlist = PlayListName.isEmpty() ? QStringLiteral("Playlist: <no name>")
                                                    : QStringLiteral("Playlist: ") + PlayListName;
    window->Playlistinfo1->SetText(playlist);
    window->Playlistinfo2->SetText(playlist);
    const QString count = QStringLiteral("Song %1 (of %2)").arg(Globals::AntPlayed).arg(Globals::NrOfSongs);
    window->AntSongs1->SetText(count);
    window->AntSongs2->SetText(count);
    NameFieldUpdate(CurName);
    RecountTotalLength(); // the display shows the total of the list as it is now
    QuickUpdateCounter();
}

// Acts as a toggle. MControlUp is kept by the controller's own Event_Open and Event_Close, so it
// is not set here.
void MainWin::ShowVideoBar()
{
    if (Globals::MControlUp) {
        if (MovieControl* control = TheMovieControl.Instance())
            control->Close();
        return;
    }
    TheMovieControl.Get()->Show();
}

// DecidePresentation makes the choice from the playback state; the code here carries it out,
// closing only what the flags report as up.
void MainWin::VideoWinCheck()
{
    const PresentationCheck check = DecidePresentation(Globals::CurType, Playing, Globals::Direction, FullScreen());
    if (check.closeVideoWin && VideoWinUp) {
        if (VideoWin* video = TheVideoWin.Instance())
            video->Close();
    }
    if (check.closeMovieControl && Globals::MControlUp) {
        if (MovieControl* control = TheMovieControl.Instance())
            control->Close();
    }
    bool fadeBack = check.fadeBack;
    if (check.closeBlanker && Globals::BlankUp) {
        if (Blanker* blanker = TheBlanker.Instance())
            blanker->Close();
        // This second reason for fading back counts only when the blanker was really up.
        fadeBack = fadeBack || check.fadeBackWithBlanker;
    }
    if (fadeBack && Globals::Fade2Black) {
        // Cleared before the fade starts, so a later check does not start the same fade again.
        Globals::Fade2Black = false;
        if (Globals::mDisp)
            Globals::mDisp->FadeTo(1.0, Globals::fadeval);
    }
    if (check.resetPause) {
        PauseMode = false;
        SetPauseKey(1);
        PauseTimer->SetMode(Timer::ModeOff);
    }
}
