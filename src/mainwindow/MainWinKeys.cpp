// The main window's keyboard commands: volume presets and steps, removing the selected entry,
// play or stop, next and previous, pause and resume, and the movie controller's commands.
#include "mainwindow/MainWin.h"

#include "framework/KeyCodes.h"
#include "framework/ListBox.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "mainwindow/MainWinCalls.h"
#include "state/Globals.h"

namespace {

// Master volume of the keys "0" to "7": preset k lies in level k of the volume picture.
constexpr double kVolumePresets[8] = { 0, 37, 73, 110, 146, 183, 219, 255 };
constexpr double kVolumeStep = 36.5;

// The selected row, or row 0 when none is selected.
int SelectedOrFirst(const ListBox& list)
{
    return list.ListIndex() < 0 ? 0 : list.ListIndex();
}

} // namespace

bool MainWin::Event_KeyDown(const QString& key)
{
    if (key.isEmpty())
        return false;
    const char16_t code = key.at(0).unicode();
    MainWinCalls& calls = Calls();

    // Taken before any command of this key runs.
    const QString type = CurrentType();
    const int oldVolume = int(Curvolume);
    const bool film = StrEqual(type, "FILM");
    const bool controllerInCharge = film && VideoWinUp && Globals::MControlUp;
    const bool userStopFade = InUserStopFade();
    const bool listHasEntries = Globals::NrOfSongs >= 1;

    // Volume presets: only a real change of the whole-number volume shows and applies.
    if (code >= u'0' && code <= u'7') {
        Curvolume = kVolumePresets[code - u'0'];
        if (oldVolume < Curvolume) {
            ChangedVol = QStringLiteral("UP");
            calls.VolPictShow();
        } else if (Curvolume < oldVolume) {
            ChangedVol = QStringLiteral("DOWN");
            calls.VolPictShow();
        }
    }

    if (code == u'+' && Curvolume < 255) {
        Curvolume += kVolumeStep;
        if (Curvolume > 250)
            Curvolume = 255;
        ChangedVol = QStringLiteral("UP");
        calls.VolPictShow();
    }

    if (code == u'-' && Curvolume > 0) {
        ChangedVol = QStringLiteral("DOWN");
        Curvolume -= kVolumeStep;
        if (Curvolume < 0)
            Curvolume = 0;
        calls.VolPictShow();
    }

    if (!listHasEntries) {
        if (key.at(0) == KeyCodes::Tab && Globals::PLimage)
            calls.UpdateAll();
    } else if (key.at(0) == KeyCodes::Backspace) {
        const OwnSelectionEdit edit(*this);
        if (PlayListBox->ListIndex() < 0)
            PlayListBox->SetListIndex(0);
        calls.RemoveSong();
        if (Globals::NrOfSongs < 1 && Globals::xWinUp)
            calls.UpdateMixer();
        // As a press on the Remove button: the double-click window is one second from now on.
        DCTimer->SetPeriod(1000);
        DCTimer->SetMode(Timer::ModeSingle);
    } else if (key.at(0) == KeyCodes::Enter || key.at(0) == KeyCodes::Return) {
        if (userStopFade) {
            Fading = -1;
            calls.StopPlaying();
        }
        if (!Playing) {
            Globals::CurrentSong = SelectedOrFirst(*PlayListBox);
            calls.SetPlayKey(2);
            BypassRandom = true;
            calls.StartPlaying();
        } else if (PlayListBox->ListIndex() == Globals::CurrentSong) {
            calls.SetStopKey(2);
            UserStop = true;
            calls.StopPlaying();
            calls.SetPlayKey(1);
            calls.SetPauseKey(1);
            calls.SetStopKey(1);
            Globals::xmprev.clear();
        } else {
            UserStop = true;
            calls.StopPlaying();
            Globals::CurrentSong = SelectedOrFirst(*PlayListBox);
            BypassRandom = true;
            calls.SetPlayKey(2);
            calls.StartPlaying();
        }
    } else if (key.at(0) == KeyCodes::Tab) {
        if (film && VideoWinUp && Globals::FullMovie)
            calls.ShowVideoBar();
        else if (Globals::PLimage)
            calls.UpdateAll();
    } else if (key.at(0) == KeyCodes::Right || key.at(0) == KeyCodes::Left) {
        const bool next = key.at(0) == KeyCodes::Right;
        if (controllerInCharge) {
            Globals::newvpp = next ? -4 : -5;
        } else {
            if (PauseMode && film && VideoWinUp) {
                calls.SetPauseKey(1);
                calls.LEDswitch(QStringLiteral("TRUE"));
                PauseMode = false;
                PauseTimer->SetMode(Timer::ModeOff);
                CounterTimer->SetMode(Timer::ModeMultiple);
                UserStop = false;
            }
            // Its action releases the Next and Previous buttons and switches itself off.
            Timer1->SetMode(Timer::ModeMultiple);
            if (next)
                calls.GotoNext();
            else
                calls.GotoPrevious();
        }
    }

    if (key.at(0) == KeyCodes::Space) {
        if (controllerInCharge) {
            Globals::newvpp = PauseMode ? -6 : -3;
            return false;
        }
        // Space is the Pause key: in the user's stop fade it completes the stop, as the Pause
        // button does (stopping only the fading player would end the stop and start the
        // selected song again from its beginning).
        if (CompleteUserStopFade())
            return false;
        if (!Playing) {
            if (Globals::NrOfSongs >= 1) {
                Globals::CurrentSong = SelectedOrFirst(*PlayListBox);
                calls.SetPlayKey(2);
                calls.StartPlaying();
            }
        } else if (PauseMode) {
            if (StrEqual(type, "PICT")) {
                if (Globals::PictFull && VideoWinUp && Globals::SlideShow)
                    PauseOverRide = !PauseOverRide;
            } else {
                calls.SetPauseKey(1);
                if (!film) {
                    calls.ResumeAudio();
                } else {
                    const int element = Globals::CurrentSong + 1;
                    calls.PlayerVolume(0, int(Curvolume * Globals::xVol[element] / 100));
                    calls.PlayerPlay(0);
                    calls.ResumeAudio(); // the song before the clip in their overlap
                }
                calls.LEDswitch(QStringLiteral("TRUE"));
                PauseMode = false;
                PauseTimer->SetMode(Timer::ModeOff);
                CounterTimer->SetMode(Timer::ModeMultiple);
                UserStop = false;
            }
        } else {
            calls.SetPauseKey(2);
            UserStop = true;
            PauseMode = true;
            if (film)
                calls.PlayerStop(0);
            // Every audio player halts, also beside a clip: the song before it in their overlap.
            calls.PlayerStop(1);
            calls.PlayerStop(2);
            PauseTimer->SetMode(Timer::ModeMultiple);
            CounterTimer->SetMode(Timer::ModeOff);
        }
    }
    return false;
}
