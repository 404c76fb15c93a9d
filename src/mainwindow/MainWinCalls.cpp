/*
 * Passes calls from the main window's code on to the object that does the work. Playback and
 * painting go straight back to the window returned by Window(), so a button handler that calls
 * Calls().GotoNext() ends up in MainWin::GotoNext(). The video, mixer and preferences windows may
 * not exist: calls that only adjust or close one look it up with Instance() and do nothing on
 * null. Calls that must bring a window up use Get() and use its result unchecked.
 */
#include "mainwindow/MainWinCalls.h"

#include "framework/Dialogs.h"
#include "framework/MoviePlayerControl.h"
#include "media/Sound.h"
#include "mainwindow/MainWin.h"
#include "mixer/QTAudioController.h"
#include "mixer/XfadeWin.h"
#include "prefs/PrefsWin.h"
#include "state/Globals.h"
#include "state/SystemChecks.h"
#include "system/CompanionNotices.h"
#include "tags/ID3Win.h"
#include "video/VideoWin.h"

void MainWinCalls::StartPlaying() { Window().StartPlaying(); }
// State goes in before the call: UserStopPlaying() sets UserStop and turns a nonzero Fading into
// -1 first, which makes a second stop immediate.
void MainWinCalls::StopPlaying() { Window().StopPlaying(); }
void MainWinCalls::ResumeAudio() { Window().ResumeAudio(); }
void MainWinCalls::GotoNext() { Window().GotoNext(); }
void MainWinCalls::GotoPrevious() { Window().GotoPrevious(); }
void MainWinCalls::RemoveSong() { Window().RemoveSong(); }
QString MainWinCalls::CheckNextSong() { return Window().CheckNextSong(); }
void MainWinCalls::CheckAntPlayed() { Window().CheckAntPlayed(); }

void MainWinCalls::VolPictShow() { Window().VolPictShow(); }
void MainWinCalls::LEDswitch(const QString& state) { Window().LEDswitch(state); }
void MainWinCalls::SetPlayKey(int state) { Window().SetPlayKey(state); }
void MainWinCalls::SetPauseKey(int state) { Window().SetPauseKey(state); }
void MainWinCalls::SetStopKey(int state) { Window().SetStopKey(state); }
void MainWinCalls::UpdateAll() { Window().UpdateAll(); }
void MainWinCalls::UpdatePlaylist() { Window().UpdatePlaylist(); }
void MainWinCalls::QuickUpdateCounter() { Window().QuickUpdateCounter(); }
void MainWinCalls::HelpAreaUpdate() { Window().HelpAreaUpdate(); }
void MainWinCalls::NameFieldUpdate(const QString& text) { Window().NameFieldUpdate(text); }
void MainWinCalls::TriangleUpdate() { Window().TriangleUpdate(); }

namespace {

// The players by number: the two audio players, and 0 for the video window's player while
// the video window is open.
MoviePlayerControl* PlayerByNumber(MainWin& window, int player)
{
    if (player == 1)
        return window.mp3Player1;
    if (player == 2)
        return window.mp3Player2;
    // Reached for every number except 1 and 2, so 3 or -1 selects the video player just as 0 does.
    if (VideoWin* video = TheVideoWin.Instance())
        return video->VideoPlayer;
    return nullptr;
}

} // namespace

void MainWinCalls::PlayerPlay(int player)
{
    if (auto* control = PlayerByNumber(Window(), player))
        control->Play();
}

void MainWinCalls::PlayerStop(int player)
{
    if (auto* control = PlayerByNumber(Window(), player))
        control->Stop();
}

void MainWinCalls::PlayerVolume(int player, int volume)
{
    auto* control = PlayerByNumber(Window(), player);
    // The volume is set on the movie, not the control. With no movie the value is dropped, not
    // kept for a later one.
    if (control && control->Movie())
        QTAudioController::SetMovieVolume(control->Movie(), volume);
}

void MainWinCalls::ShowVideoBar() { Window().ShowVideoBar(); }

void MainWinCalls::UpdateMixer()
{
    if (auto* mixer = TheXfadeWin.Instance())
        mixer->UpdateXWin();
}

void MainWinCalls::ShowMixerAt(int left, int top)
{
    XfadeWin* mixer = TheXfadeWin.Get();
    // Hidden first, so a mixer already on screen is not moved in view and reappears at its new
    // place.
    mixer->Hide();
    mixer->SetLeft(left);
    mixer->SetTop(top);
    mixer->Show();
}

void MainWinCalls::MoveMixer(int left, int top)
{
    if (auto* mixer = TheXfadeWin.Instance()) {
        mixer->SetLeft(left);
        mixer->SetTop(top);
    }
}

void MainWinCalls::MoveMixerTop(int top)
{
    if (auto* mixer = TheXfadeWin.Instance())
        mixer->SetTop(top);
}

bool MainWinCalls::MixerHidden()
{
    const XfadeWin* mixer = TheXfadeWin.Instance();
    // False has two meanings, no mixer at all or a visible one, so it does not prove that the
    // mixer is on screen.
    return mixer && !mixer->Visible();
}

void MainWinCalls::CloseMixer()
{
    if (auto* mixer = TheXfadeWin.Instance())
        mixer->Close();
}

void MainWinCalls::MovePrefs(int left, int top)
{
    if (auto* prefs = ThePrefsWin.Instance()) {
        prefs->SetLeft(left);
        prefs->SetTop(top);
    }
}

void MainWinCalls::ClosePrefs()
{
    if (auto* prefs = ThePrefsWin.Instance())
        prefs->Close();
}

void MainWinCalls::ShowTagEditor()
{
    TheID3Win.Get()->Show();
}

void MainWinCalls::Beep() { Dialogs::Beep(); }

void MainWinCalls::PlayClick(int which)
{
    if (!Globals::ClickSound)
        return;
    // The button handlers pass 2 on press and 1 on release; any value but 1 picks zClick2. A null
    // sound stays silent.
    const auto& sound = which == 1 ? Globals::zClick1 : Globals::zClick2;
    if (sound)
        sound->Play();
}

void MainWinCalls::SendPosition(int left, int top, int height)
{
    CompanionNotices::SendPosition(left, top, height);
}

bool MainWinCalls::IsCollapsed()
{
    return Globals::IsWindowCollapsed(&Window());
}
