// The audio full-screen display's keyboard commands and its volume menu commands: stop and
// leave, volume presets and steps, leave, next, previous, and pause, resume or start.
#include "video/FullScreenWin.h"

#include "framework/KeyCodes.h"
#include "framework/ListBox.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "mainwindow/MainWinCalls.h"
#include "state/Globals.h"

namespace {

constexpr double kVolumeStep = 36.5;

// Master volume of the keys "0" to "7".
constexpr double kVolumePresets[8] = { 0, 37, 73, 110, 146, 183, 219, 255 };

void VolumeUp(MainWin& main)
{
    if (main.Curvolume >= 255)
        return;
    main.Curvolume += kVolumeStep;
    if (main.Curvolume > 250)
        main.Curvolume = 255;
    main.ChangedVol = QStringLiteral("UP");
    main.Calls().VolPictShow();
}

void VolumeDown(MainWin& main)
{
    if (main.Curvolume <= 0)
        return;
    main.ChangedVol = QStringLiteral("DOWN");
    main.Curvolume -= kVolumeStep;
    if (main.Curvolume < 0)
        main.Curvolume = 0;
    main.Calls().VolPictShow();
}

void StopAndLeave(MainWin& main, FullScreenWin& window)
{
    main.UserStop = true;
    main.Calls().StopPlaying();
    main.Calls().SetPlayKey(1);
    main.Calls().SetPauseKey(1);
    window.Leave();
}

void Skip(MainWin& main, bool next)
{
    main.Timer1->SetMode(Timer::ModeMultiple);
    if (next)
        main.Calls().GotoNext();
    else
        main.Calls().GotoPrevious();
}

// Space: pause, resume or start, by the playback state.
void PauseResumeOrStart(MainWin& main)
{
    MainWinCalls& calls = main.Calls();
    // In the user's stop fade Space is the Pause button: the stop completes, nothing pauses.
    if (main.CompleteUserStopFade())
        return;
    // A picture or clip in the video window (the display is still up while it opens) gets the
    // main window's Space: a picture holds playback and is never resumed like a paused song,
    // a clip pauses and resumes with its sound.
    if (main.Playing && main.VideoWinUp) {
        main.Event_KeyDown(QString(KeyCodes::Space));
        return;
    }
    if (main.Playing && !main.PauseMode) {
        calls.SetPauseKey(2);
        main.UserStop = true;
        main.PauseMode = true;
        calls.PlayerStop(1);
        calls.PlayerStop(2);
        main.PauseTimer->SetMode(Timer::ModeMultiple);
        main.CounterTimer->SetMode(Timer::ModeOff);
    } else if (main.Playing) {
        calls.SetPauseKey(1);
        // Both songs of an overlap resume, each with its own entry's settings; the one left
        // paused stayed in use for good.
        calls.ResumeAudio();
        main.PauseMode = false;
        main.PauseTimer->SetMode(Timer::ModeOff);
        main.CounterTimer->SetMode(Timer::ModeMultiple);
        main.UserStop = false;
    } else if (Globals::NrOfSongs > 0) {
        Globals::CurrentSong = main.PlayListBox->ListIndex();
        if (Globals::CurrentSong < 0) {
            Globals::CurrentSong = 0;
            main.PlayListBox->SetListIndex(0);
        }
        calls.SetPlayKey(2);
        calls.StartPlaying();
    }
}

struct KeyRow {
    char16_t code;
    void (*command)(MainWin& main, FullScreenWin& window);
};

const KeyRow kKeys[] = {
    { KeyCodes::Enter.unicode(), StopAndLeave },
    { KeyCodes::Return.unicode(), StopAndLeave },
    { u'+', [](MainWin& main, FullScreenWin&) { VolumeUp(main); } },
    { u'-', [](MainWin& main, FullScreenWin&) { VolumeDown(main); } },
    { KeyCodes::Escape.unicode(), [](MainWin&, FullScreenWin& window) { window.Leave(); } },
    { u'F', [](MainWin&, FullScreenWin& window) { window.Leave(); } },
    { KeyCodes::Right.unicode(), [](MainWin& main, FullScreenWin&) { Skip(main, true); } },
    { KeyCodes::Left.unicode(), [](MainWin& main, FullScreenWin&) { Skip(main, false); } },
    { KeyCodes::Space.unicode(), [](MainWin& main, FullScreenWin&) { PauseResumeOrStart(main); } },
};

} // namespace

bool FullScreenWin::Event_KeyDown(const QString& key)
{
    MainWin* main = MainWin::InstanceIfOpen();
    if (key.isEmpty() || !main)
        return false;
    const char16_t code = key.at(0).toUpper().unicode();
    if (code >= u'0' && code <= u'7') {
        main->Curvolume = kVolumePresets[code - u'0'];
        main->ChangedVol = QStringLiteral("DIR");
        main->Calls().VolPictShow();
        return false;
    }
    for (const KeyRow& row : kKeys) {
        if (row.code == code) {
            row.command(*main, *this);
            break;
        }
    }
    return false;
}

bool FullScreenWin::_Functionsvolup_Action()
{
    if (MainWin* main = MainWin::InstanceIfOpen())
        VolumeUp(*main);
    return false;
}

bool FullScreenWin::_FunctionsVolDown_Action()
{
    if (MainWin* main = MainWin::InstanceIfOpen())
        VolumeDown(*main);
    return false;
}
