/*
 * Shows the current clip or picture and decides what it means when the player stops. VideoPlayer
 * reports to VideoPlayer_Stop, which either plays a clip on or sets Stopped in the main window,
 * and may fade the screen to black. Clicks and moves arm timers, so the controller appears and
 * moves count again only after a delay. The playlist state is read from Globals and the main
 * window, which may be closed, so it is looked up on each use.
 */
#include "video/VideoWin.h"

#include "app/BuiltinResources.h"
#include "framework/MoviePlayerControl.h"
#include "framework/StaticText.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "mainwindow/MainWinCalls.h"
#include "media/DisplayFader.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "state/Globals.h"
#include "video/ExitChain.h"
#include "video/MovieControl.h"
#include "video/WindowTimer.h"

#include <algorithm>

namespace {

QString CurrentType()
{
    // CurrentSong counts from 0 and the song arrays from 1: CurrentSong 0 reads SongType[1]. A
    // value of -1, or one past the list, gives an empty type, which matches neither FILM nor PICT.
    const int n = Globals::CurrentSong + 1;
    return n >= 1 && n <= Globals::NrOfSongs ? Globals::SongType[n] : QString();
}

// How close to its own end a clip that stops has reached it.
constexpr double kEndSlackSeconds = 0.05;

int CurrentLength()
{
    const int n = Globals::CurrentSong + 1;
    return n >= 1 && n <= Globals::NrOfSongs ? Globals::SongDuration[n] : 0;
}

bool FullScreenFilm()
{
    return StrEqual(CurrentType(), QStringLiteral("FILM")) && Globals::FullMovie;
}

// Fades the screen to black (the caller has checked that fades are wanted).
void FadeToBlack()
{
    // The flag is set even without a display fader. FadesAvailable then refuses a second fade
    // until the flag is cleared.
    Globals::Fade2Black = true;
    if (Globals::mDisp)
        Globals::mDisp->FadeTo(0.0, Globals::fadeval);
}

bool FadesAvailable()
{
    return Globals::vFades && Globals::fadeval > 0 && !Globals::Fade2Black;
}

// The one menubar sits on the main window; a full-screen clip hides it.
void HideMenuBar()
{
    if (MainWin* main = MainWin::InstanceIfOpen())
        main->SetMenuBarVisible(false);
}

} // namespace

VideoWin::VideoWin()
    : Window(Frame::Floating)
{
    SetBounds(100, 100, 352, 288);
    SetMinWidth(64);
    SetMinHeight(64);
    SetBackColor(QColor(0, 0, 0));
    SetHasBackColor(true);
    SetTitle(QStringLiteral("Movie: <no videotrack>"));
    SetResizable(false);
    SetHasCloseBox(false); // the presentation ends it, never the user

    VideoPlayer = new MoviePlayerControl(this, 0, 0, 352, 288);
    VideoPlayer->SetName(QStringLiteral("VideoPlayer"));
    VideoPlayer->OnStop = [this] { VideoPlayer_Stop(); };
    VideoPlayer->OnPlay = [this] { VideoPlayer_Play(); };
    VideoPlayer->MouseMove = [this](int x, int y) { VideoPlayer_MouseMove(x, y); };

    pText = new StaticText(this, 2, 2, 70, 13, QStringLiteral(" < PA U S E D >"), VideoPlayer);
    pText->SetTextFont(QStringLiteral("Geneva"));
    pText->SetTextSize(9);
    pText->SetTextColor(QColor(255, 255, 255));
    pText->SetBackColor(QColor(0, 0, 0));
    pText->SetHasBackColor(true);
    pText->SetVisible(false);

    Timer1 = MakeWindowTimer(200, [this] { Timer1_Action(); });
    moveTimer = MakeWindowTimer(250, [this] { moveTimer_Action(); });
    stutterfix = MakeWindowTimer(10, [this] { stutterfix_Action(); });
}

VideoWin::~VideoWin()
{
    // The player may outlive this destructor's body, so its callbacks, which hold this window, are
    // cut first.
    if (VideoPlayer) {
        VideoPlayer->OnStop = nullptr;
        VideoPlayer->OnPlay = nullptr;
    }
}

std::function<void(bool)>& VideoWin::OpenChanged()
{
    // One handler serves every video window. It starts empty, so the open and close events test it
    // before calling.
    static std::function<void(bool)> handler;
    return handler;
}

bool VideoWin::CurrentIsFullScreen()
{
    const QString type = CurrentType();
    return (StrEqual(type, QStringLiteral("FILM")) && Globals::FullMovie)
        || (StrEqual(type, QStringLiteral("PICT")) && Globals::PictFull);
}

void VideoWin::VideoPlayer_Stop()
{
    if (stutterfix->Mode() != Timer::ModeOff)
        return; // the controller's stop and restart: not the end of the entry
    MainWin* main = MainWin::InstanceIfOpen();
    if (!main)
        return;
    const QString type = CurrentType();

    // Only a stop nobody asked for is judged here: no skip under way, no pause and no slider drag.
    if (!main->Stopped && Globals::Direction.isEmpty() && !main->PauseMode && !main->dragHandle) {
        const double position = VideoPlayer->Position();
        // A clip's own end may lie a few samples short of its whole seconds in the list (one
        // played out after a seek stops right there): reaching it is the end, not a stop.
        const std::shared_ptr<Movie> movie = VideoPlayer->Movie();
        // With 180 in the list and a movie of 179.98 seconds, the end is 179.93, so a stop at
        // 179.98 counts as the end. A movie of 180.4 seconds keeps 180. Without a movie, or with
        // one of no length, the list's value stands alone.
        const double end = movie && movie->Duration() > 0.0
            ? std::min<double>(CurrentLength(), movie->Duration() - kEndSlackSeconds)
            : CurrentLength();
        // A clip whose file was cut short ahead of the position has ended there: played
        // again it would only end again at once.
        const bool early = position < end && main->Playing && !VideoPlayer->Player().ReadFailed();
        if (early) {
            // A full-screen clip that stops early toggles the controller: an open one closes,
            // otherwise it is shown. The clip then plays on, unless newvpp holds -2.
            if (FullScreenFilm()) {
                if (Globals::MControlUp) {
                    if (MovieControl* control = TheMovieControl.Instance())
                        control->Close();
                } else {
                    TheMovieControl.Get()->Show();
                }
            }
            if (Globals::newvpp != -2)
                VideoPlayer->Play();
        } else {
            main->Stopped = true;
            // The screen goes dark only when nothing follows, because the user stopped or no next
            // song is found. CheckNextSong is asked only if the entry is full screen and fades are
            // possible.
            if (CurrentIsFullScreen() && FadesAvailable()
                && (main->UserStop || StrEqual(main->Calls().CheckNextSong(), QStringLiteral("<None>"))))
                FadeToBlack();
        }
        // This runs after an early stop as well as after a real end. The audio player named by
        // FadePlayer is silenced and unloaded, its status cleared and the crossfade marked as
        // over.
        if (main->FadePlayer == 1 || main->FadePlayer == 2) {
            MoviePlayerControl* audio = main->FadePlayer == 1 ? main->mp3Player1 : main->mp3Player2;
            if (audio) {
                audio->Stop();
                audio->SetMovie(nullptr);
            }
            (main->FadePlayer == 1 ? Globals::p1Status : Globals::p2Status) = false;
            main->Fading = 0;
        }
    }

    Globals::xmprev = StrEqual(type, QStringLiteral("PICT")) ? QStringLiteral("PICT") : QString();

    // A skip from a full-screen entry ends it here, since the block above ignores stops with a
    // direction set. NEXT from a full-screen clip to an MP3 fades to black; NEXT to another FILM
    // does not. Stopped is set in both cases.
    if (!Globals::Direction.isEmpty() && !main->Stopped && CurrentIsFullScreen()) {
        const bool skip = StrEqual(Globals::Direction, QStringLiteral("NEXT")) || StrEqual(Globals::Direction, QStringLiteral("PREV"));
        const bool toAudio = StrEqual(Globals::NextType, QStringLiteral("MP3")) || StrEqual(Globals::NextType, QStringLiteral("MISC"));
        if (skip && toAudio && FadesAvailable())
            FadeToBlack();
        main->Stopped = true;
    }
}

void VideoWin::VideoPlayer_Play()
{
    if (FullScreenFilm())
        HideMenuBar();
}

void VideoWin::VideoPlayer_MouseMove(int, int)
{
    if (!Globals::FullMovie)
        SetMouseCursor(Cursor::Arrow);
}

bool VideoWin::Event_MouseDown(int, int)
{
    MainWin* main = MainWin::InstanceIfOpen();
    if (!main)
        return false;
    const double position = VideoPlayer->Position();
    if (position < CurrentLength() && main->Playing && !main->PauseMode) {
        // The position is cut to whole seconds, so a click at 12.9 stores 12.
        Globals::vpp = static_cast<int>(position);
        if (StrEqual(CurrentType(), QStringLiteral("FILM")) && !main->dragHandle && Globals::FullMovie) {
            if (Globals::MControlUp) {
                if (MovieControl* control = TheMovieControl.Instance())
                    control->Close();
            } else {
                Timer1->SetMode(Timer::ModeSingle);
            }
        }
    }
    return false;
}

bool VideoWin::Event_KeyDown(const QString& key)
{
    // The video window takes no keys of its own: they steer playback as in the main window.
    if (MainWin* main = MainWin::InstanceIfOpen())
        return main->Event_KeyDown(key);
    return false;
}

void VideoWin::Event_Moved()
{
    // Full-screen placing is left out so that vtop and vleft keep the floating window's last
    // place.
    if (!Globals::vsetup && !vwopen && !CurrentIsFullScreen()) {
        Globals::vtop = Top();
        Globals::vleft = Left();
    }
    // vwopen falls only when this timer fires, so the first move after opening is itself not
    // remembered.
    moveTimer->SetMode(Timer::ModeSingle);
}

void VideoWin::Timer1_Action()
{
    TheMovieControl.Get()->Show();
}

void VideoWin::moveTimer_Action()
{
    vwopen = false;
}

void VideoWin::stutterfix_Action()
{
    VideoPlayer->Play();
}

void VideoWin::Event_Open()
{
    if (MainWin* main = MainWin::InstanceIfOpen())
        main->PauseOverRide = false;
    if (OpenChanged())
        OpenChanged()(true);
    pText->SetVisible(false);
    vwopen = true;
    if (FullScreenFilm())
        HideMenuBar();
}

void VideoWin::Event_Close()
{
    // Both timers go off first: a late tick would show the controller or start the clip again
    // after the window has closed.
    Timer1->SetMode(Timer::ModeOff);
    stutterfix->SetMode(Timer::ModeOff);
    if (VideoPlayer) {
        // The window goes: its player falls silent without counting as the entry's end.
        VideoPlayer->OnStop = nullptr;
        VideoPlayer->Stop();
        VideoPlayer->SetMovie(nullptr);
    }
    MainWin* main = MainWin::InstanceIfOpen();
    if (main) {
        main->SetMenuBarVisible(true);
        // The main window is brought back only if it is open and not itself full screen.
        if (!main->FullScreen() && main->IsOpened())
            main->Show();
        main->SetMouseCursor(Cursor::Arrow);
        main->PauseOverRide = false;
    }
    if (OpenChanged())
        OpenChanged()(false);
    pText->SetVisible(false);
    if (CurrentIsFullScreen())
        TheDummy.Get()->Show();
}
