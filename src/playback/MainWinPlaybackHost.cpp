/*
 * Carries out the playback engine's requests on the real windows, players, timers and screens. The
 * main window is reached through m_win, and its playback state goes to the engine through Vars().
 * Other windows are looked up anew at each call: Instance() with a null check where only an
 * existing window is to be changed, Get() where one is to be put up. As MainWin builds a host for
 * each call, whatever must last is stored on the main window, in Globals or in the video window's
 * open hook.
 */
#include "playback/MainWinPlaybackHost.h"

#include "dialogs/NixWin.h"
#include "display/VULevelSource.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/ListBoxView.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Screen.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/MovieTrack.h"
#include "media/Sound.h"
#include "mixer/XfadeWin.h"
#include "playlist/SearchWin.h"
#include "prefs/PrefsWin.h"
#include "skins/LoadSkin.h"
#include "state/Globals.h"
#include "video/Blanker.h"
#include "video/ClosePresentation.h"
#include "video/FullScreenWin.h"
#include "video/MovieControl.h"
#include "video/VideoCDWindows.h"
#include "video/VideoWin.h"

// Hosts come and go with each playback call, but the hook is installed only when none is set, so
// later hosts leave it alone.
MainWinPlaybackHost::MainWinPlaybackHost(MainWin& window)
    : m_win(window)
{
    // The video window's open flag is the main window's VideoWinUp.
    if (!VideoWin::OpenChanged()) {
        // Captures nothing on purpose: the hook outlives this host, so it looks the main window up
        // when it fires and does nothing if that window is not open.
        VideoWin::OpenChanged() = [](bool open) {
            if (MainWin* main = MainWin::InstanceIfOpen())
                main->VideoWinUp = open;
        };
    }
}

PlaybackVars MainWinPlaybackHost::Vars()
{
    // The values are matched to the members of PlaybackVars by position. A new or moved member
    // needs the same change here, and two neighbours of one type could be swapped without a
    // compile error.
    MainWin& w = m_win;
    return PlaybackVars { w.Playing, w.PauseMode, w.UserStop, w.Stopped, w.Mixing, w.dragHandle,
        w.VideoWinUp, w.BypassRandom, w.LEDstatus, w.PauseOverRide, w.AddVCDflag, w.Fading,
        w.FadeVolume, w.FadePlayer, w.FadeInEngine, w.FadeOutEngine, w.FadeInVolume,
        w.FadeOutVolume, w.LastCS, w.LastCP, w.Wait, w.xcount, w.tset, w.justclicked, w.Curvolume,
        w.CurName, w.iCurName, w.PlayListName, w.Offset, w.VScale, w.PScale, w.FadeInDue,
        w.SongLeftList };
}

MoviePlayer& MainWinPlaybackHost::AudioPlayer(int number)
{
    // Any number other than 1 gives the second player, so 0 does as well. Callers pass 1 or 2.
    return number == 1 ? m_win.mp3Player1->Player() : m_win.mp3Player2->Player();
}

// This and the timer accessors below dereference the window's pointers unchecked, so the controls
// must exist before the engine is used.
ListBox& MainWinPlaybackHost::PlayListBox() { return *m_win.PlayListBox; }
Timer& MainWinPlaybackHost::CounterTimer() { return *m_win.CounterTimer; }
Timer& MainWinPlaybackHost::PauseTimer() { return *m_win.PauseTimer; }
Timer& MainWinPlaybackHost::Timer1() { return *m_win.Timer1; }
Timer& MainWinPlaybackHost::ErrTimer() { return *m_win.ErrTimer; }
Timer& MainWinPlaybackHost::WaitTimer() { return *m_win.WaitTimer; }
Timer& MainWinPlaybackHost::colltimer() { return *m_win.colltimer; }
Timer& MainWinPlaybackHost::VUTimer() { return *m_win.VUTimer; }
Timer& MainWinPlaybackHost::Smoothplaystart() { return *m_win.Smoothplaystart; }
Timer& MainWinPlaybackHost::imgfix() { return *m_win.imgfix; }
Timer& MainWinPlaybackHost::imgfixfade() { return *m_win.imgfixfade; }

bool MainWinPlaybackHost::FullScreen() { return m_win.FullScreen(); }
int MainWinPlaybackHost::WindowHeight() { return m_win.Height(); }
int MainWinPlaybackHost::WindowTop() { return m_win.Top(); }
// The limit is inclusive: a height of 19 counts as collapsed, 20 does not.
bool MainWinPlaybackHost::WindowCollapsed() { return m_win.Height() <= 19; }

// Does nothing without a list view. A view 300 wide has its left 284 redrawn.
void MainWinPlaybackHost::InvalidatePlaylistArea()
{
    // The plain list's area, less its scroll bar; the skinned rows are redrawn by
    // UpdatePlaylist.
    if (ListBoxView* view = m_win.PlayListBoxView)
        m_win.RefreshRect(view->Left(), view->Top(), view->Width() - 16, view->Height());
}

void MainWinPlaybackHost::RefreshMenus() { m_win.Event_EnableMenuItems(); }

void MainWinPlaybackHost::SetPlayKey(int state) { m_win.SetPlayKey(state); }
void MainWinPlaybackHost::SetPauseKey(int state) { m_win.SetPauseKey(state); }
void MainWinPlaybackHost::SetNextKey(int state) { m_win.SetNextKey(state); }
void MainWinPlaybackHost::SetPrevKey(int state) { m_win.SetPrevKey(state); }
void MainWinPlaybackHost::UpdatePlaylist() { m_win.UpdatePlaylist(); }
void MainWinPlaybackHost::UpdateAll() { m_win.UpdateAll(); }
void MainWinPlaybackHost::NameFieldUpdate(const QString& text) { m_win.NameFieldUpdate(text); }
void MainWinPlaybackHost::SoundServerStillAway() { m_win.SoundServerStillAway(); }
void MainWinPlaybackHost::LEDswitch(const QString& state) { m_win.LEDswitch(state); }

void MainWinPlaybackHost::QuickUpdateCounter()
{
    // A new counter text starts a new second of the tick's sub-second phase.
    const QString before = m_win.counter;
    m_win.QuickUpdateCounter();
    // If the redraw leaves the text as it was, xcount keeps its value, so repeated calls do not
    // restart the phase.
    if (m_win.counter != before)
        m_win.xcount = 1.0;
}

void MainWinPlaybackHost::SliderUpdate() { m_win.SliderUpdate(); }
void MainWinPlaybackHost::HelpAreaUpdate() { m_win.HelpAreaUpdate(); }
QString MainWinPlaybackHost::getBitrate(int code, const QString& path) { return m_win.getBitrate(code, path); }

void MainWinPlaybackHost::EnableVU(const std::shared_ptr<Movie>& movie)
{
    // A null movie is passed over, so the engine may call this before it has one.
    if (movie)
        VUandEQ::EnableVU(movie);
}

void MainWinPlaybackHost::PlayClick(bool press)
{
    // A press plays zClick2, a release zClick1, and a sound that is not loaded stays silent.
    // Globals::ClickSound is not consulted here, so a caller that honours it tests it first.
    const auto& sound = press ? Globals::zClick2 : Globals::zClick1;
    if (sound)
        sound->Play();
}

void MainWinPlaybackHost::Beep() { Dialogs::Beep(); }

void MainWinPlaybackHost::ShowNixWin() { TheNixWin.Get()->Show(); }
void MainWinPlaybackHost::TellTooLarge(const QString& message)
{
    // As the unsupported-file notice does: a presentation under way is taken down.
    ClosePresentationWindows();
    // The flags and the play key are reset before the message goes up, so code that runs while it
    // is shown already finds the presentation gone.
    m_win.VideoWinUp = false;
    m_win.PauseOverRide = false;
    m_win.SetPlayKey(1);
    Dialogs::Beep();
    Dialogs::MsgBox(message);
}

void MainWinPlaybackHost::ShowSearchWin() { TheSearchWin.Get()->Show(); }

void MainWinPlaybackHost::VideoWinCheck()
{
    m_win.VideoWinCheck();
}

void MainWinPlaybackHost::LeaveAudioFullScreen()
{
    if (FullScreenWin* window = TheFullScreenWin.Instance())
        window->Leave();
}

void MainWinPlaybackHost::CloseBlanker()
{
    if (Blanker* blanker = TheBlanker.Instance())
        blanker->Close();
    // Cleared even when there was no blanker to close, so the flag cannot stay set without a
    // window.
    Globals::BlankUp = false;
}

void MainWinPlaybackHost::ClosePrefsAndMixer()
{
    // Both the up flag and the open window are required; IsOpen() guards the unchecked use of
    // Instance().
    if (Globals::PrefsUp && ThePrefsWin.IsOpen())
        ThePrefsWin.Instance()->Close();
    if (Globals::xWinUp && TheXfadeWin.IsOpen())
        TheXfadeWin.Instance()->Close();
}

void MainWinPlaybackHost::LoadSkin()
{
    // The qualifier matters: a plain LoadSkin() would find this method and call itself without
    // end. The skin is loaded before the window is told to show it.
    Globals::LoadSkin();
    m_win.ShowSkin();
}

void MainWinPlaybackHost::AddFiles(const QString& path)
{
    m_win.AddFiles(FolderItem::FromPath(path));
}

void MainWinPlaybackHost::ShowVCDProgress(const QString& text)
{
    // Progress text is dropped when the window is not there; it is not created for it.
    if (AddingVCD* window = TheAddingVCD.Instance())
        window->ShowStatus(text);
}

void MainWinPlaybackHost::CloseVCDProgress()
{
    if (AddingVCD* window = TheAddingVCD.Instance())
        window->Close();
}

void MainWinPlaybackHost::ShowNoVCD() { TheNoVCDWin.Get()->Show(); }

void MainWinPlaybackHost::MovieControlFollow(int seconds, const QString& timeText)
{
    if (MovieControl* control = TheMovieControl.Instance())
        control->Follow(seconds, timeText);
}

QColor MainWinPlaybackHost::MovieControlLamp()
{
    MovieControl* control = TheMovieControl.Instance();
    // Without a movie control the lamp reads as bright, so the engine gets a usable colour either
    // way.
    return control ? control->Lamp() : MovieControl::LampBright();
}

void MainWinPlaybackHost::SetMovieControlLamp(const QColor& colour)
{
    // A colour set while there is no control is not kept: the next MovieControlLamp() still gives
    // the bright one.
    if (MovieControl* control = TheMovieControl.Instance())
        control->SetLamp(colour);
}

void MainWinPlaybackHost::CloseMovieControl()
{
    if (MovieControl* control = TheMovieControl.Instance())
        control->Close();
    // Like BlankUp, cleared whether or not a window was found.
    Globals::MControlUp = false;
}

void MainWinPlaybackHost::HideFullScreenCounters()
{
    if (FullScreenWin* window = TheFullScreenWin.Instance())
        window->HideCounters();
}

MoviePlayer* MainWinPlaybackHost::VideoPlayer()
{
    VideoWin* window = TheVideoWin.Instance();
    // Null when there is no video window or it has no player. The player belongs to that window's
    // control, so ask again rather than keep the pointer.
    return window && window->VideoPlayer ? &window->VideoPlayer->Player() : nullptr;
}

bool MainWinPlaybackHost::PicturePending()
{
    VideoWin* window = TheVideoWin.Instance();
    return window && window->VideoPlayer && window->VideoPlayer->PicturePending();
}

void MainWinPlaybackHost::SetVideoPlayerVisible(bool visible)
{
    if (VideoWin* window = TheVideoWin.Instance())
        window->VideoPlayer->SetVisible(visible);
}

void MainWinPlaybackHost::SetVideoFullScreen(bool on)
{
    if (VideoWin* window = TheVideoWin.Instance())
        window->SetFullScreen(on);
}

void MainWinPlaybackHost::PresentVideo(const std::shared_ptr<Movie>& movie, const VideoLayout& layout)
{
    // The order counts: the player is hidden first, window and player take their layout, the movie
    // is set, and only then does the player become visible as the layout asks. This way the new
    // movie does not appear at the old size.
    VideoWin* window = TheVideoWin.Get();
    MoviePlayerControl* player = window->VideoPlayer;
    player->SetVisible(false);
    window->SetMouseCursor(layout.hideCursor ? Window::Cursor::Invisible : Window::Cursor::Arrow);
    window->SetMenuBarVisible(!layout.fullScreen);
    window->SetBounds(layout.windowLeft, layout.windowTop, layout.windowWidth, layout.windowHeight);
    window->SetFullScreen(layout.fullScreen);
    player->SetBounds(layout.playerLeft, layout.playerTop, layout.playerWidth, layout.playerHeight);
    // Sized first: the movie's pictures are decoded once, at the size they are shown.
    player->SetMovie(movie);
    player->SetVisible(layout.playerVisible);
    window->SetTitle(layout.title);
    // Asked only after SetMovie, since the answer concerns the movie just set.
    if (player->PicturePending()) {
        // A picture is decoded off the event loop: the window opens now and shows with it.
        window->Open();
        // Replaces the callback of an earlier picture. It holds a plain window pointer, so it must
        // not run once that window is gone.
        player->OnPictureReady = [window] { window->Show(); };
        return;
    }
    window->Show();
}

void MainWinPlaybackHost::CloseVideoWin()
{
    if (VideoWin* window = TheVideoWin.Instance())
        window->Close();
}

void MainWinPlaybackHost::HidePrefsAndMixer()
{
    // Same tests as ClosePrefsAndMixer(), but the windows are hidden rather than closed.
    if (Globals::PrefsUp && ThePrefsWin.IsOpen())
        ThePrefsWin.Instance()->Hide();
    if (Globals::xWinUp && TheXfadeWin.IsOpen())
        TheXfadeWin.Instance()->Hide();
}

void MainWinPlaybackHost::ShowBlanker()
{
    TheBlanker.Get()->Show();
}

int MainWinPlaybackHost::ScreenWidth() { return Screen::At(0).Width(); }
int MainWinPlaybackHost::ScreenHeight() { return Screen::At(0).Height(); }

QRect MainWinPlaybackHost::AvailableArea()
{
    return Screen::At(0).Available();
}

std::vector<QRect> MainWinPlaybackHost::OtherAvailableAreas()
{
    std::vector<QRect> areas;
    // Starts at 1 because AvailableArea() covers screen 0. With three screens the result holds
    // those of 1 and 2; with one screen it is empty.
    for (int index = 1; index < Screen::Count(); ++index)
        areas.push_back(Screen::At(index).Available());
    return areas;
}

QMargins MainWinPlaybackHost::VideoWindowFrame()
{
    // A video window that is up has its frame; a new one gets its frame only once it is
    // shown, so the main window's (a title bar at least as tall) stands in for it.
    if (VideoWin* window = TheVideoWin.Instance()) {
        // A window in full screen, or one whose four margins are all 0, is no measure of the
        // frame, so both cases fall through to the main window's margins.
        if (window->Visible() && !window->FullScreen() && !window->FrameMargins().isNull())
            return window->FrameMargins();
    }
    return m_win.FrameMargins();
}
