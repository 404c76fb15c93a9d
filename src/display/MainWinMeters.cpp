// The main window's meters and read-outs: the master volume (level picture, volume buttons,
// the volume applied to the playing movie), the counter, the pointer over the counter, name
// line and status LED, and the VU tick that feeds every VU meter of the program.
#include "mainwindow/MainWin.h"

#include "app/BuiltinResources.h"
#include "display/CounterText.h"
#include "display/MeterPanels.h"
#include "display/VUCanvas.h"
#include "display/VULevelSource.h"
#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/Keyboard.h"
#include "framework/ListBox.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Picture.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "mainwindow/MainWinCalls.h"
#include "mainwindow/SkinDrawing.h"
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "state/TimeText.h"
#include "video/VideoWin.h"

#include <algorithm>
#include <cmath>

namespace {


// Element CurrentSong + 1 when it lies in the per-song arrays, else 0 (an unused element).
int CurrentElement()
{
    const int element = Globals::CurrentSong + 1;
    return element >= 1 && element <= Globals::MaxSongs ? element : 0;
}

// With no valid song this gives an empty string, which matches neither FILM nor PICT, so
// VUTimer_Action counts a playing state as audio.
QString CurrentSongType()
{
    const int element = CurrentElement();
    return element ? Globals::SongType[element] : QString();
}

// The audio player by Globals::CurrentPlayer (nullptr for any other value) and its flag.
MoviePlayerControl* AudioPlayer(MainWin& window, int number)
{
    return number == 1 ? window.mp3Player1 : number == 2 ? window.mp3Player2 : nullptr;
}

bool PlayerInUse(int number)
{
    return number == 1 ? Globals::p1Status : number == 2 ? Globals::p2Status : false;
}

// ---- Master volume ----------------------------------------------------------------------------

const char* const kLevelNames[8] = { "SILENT", "LOWEST", "LOWER", "LOW", "MEDIUM", "HIGH",
    "HIGHER", "HIGHEST" };

// Rounds to the nearest step of 36.5: 18 gives 0.49 and level 0, 19 gives 0.52 and level 1, 255
// gives 6.99 and level 7. The clamp keeps the result a valid index into kLevelNames.
int VolumeLevel(double volume)
{
    return std::clamp(static_cast<int>(std::lround(volume / 36.5)), 0, 7);
}

// The largest whole percent not above volume / 255 * 100.
int VolumePercent(double volume)
{
    // Multiplying before dividing keeps whole percentages exact: 51 gives 5100 / 255 = 20. A
    // volume of 254 gives 99.6 and so 99.
    return static_cast<int>(std::floor(volume * 100.0 / 255.0));
}

// What tells the two volume buttons apart.
struct VolumeButton {
    bool up;
    const std::shared_ptr<Picture>& pressed;
    const std::shared_ptr<Picture>& rest;
    // Must be 17 characters long, the length VolumeMouseMove compares; otherwise the help line
    // would be rewritten on each move.
    const char* helpPrefix;
    const char* helpText;
};

VolumeButton UpButton()
{
    return { true, Globals::zVolUp2, Globals::zVolUp1, "Click to increase",
        "Click to increase master soundvolume (Shift-click to adjust in steps)" };
}

VolumeButton DownButton()
{
    return { false, Globals::zVolDown2, Globals::zVolDown1, "Click to decrease",
        "Click to decrease master soundvolume (Shift-click to adjust in steps)" };
}

// Stops a step at the end of the range. FineStep has no upper bound of its own and depends on this
// test to halt at 255.
bool Acts(const VolumeButton& button, double volume)
{
    return button.up ? volume < 255.0 : volume > 0.0;
}

// Rounding brings the volume back to a whole number after a coarse step: 36.5 goes up to 38 or
// down to 36, since halves round away from zero.
void FineStep(MainWin& window, const VolumeButton& button)
{
    const double next = std::round(window.Curvolume + (button.up ? 1.0 : -1.0));
    window.Curvolume = std::max(0.0, next);
    window.ChangedVol = QStringLiteral("FINE");
}

// One step equals one level of VolumeLevel. From 0 the volume runs 36.5, 73, 109.5, 146, 182.5,
// 219 and then 255.5, which is set to 255, so seven steps cover the whole range.
void CoarseStep(MainWin& window, const VolumeButton& button)
{
    if (button.up) {
        window.Curvolume += 36.5;
        // The limit lies below 255 so that a step ending close to the top goes all the way: 215 +
        // 36.5 = 251.5 becomes 255.
        if (window.Curvolume > 250.0)
            window.Curvolume = 255.0;
        window.ChangedVol = QStringLiteral("UP");
    } else {
        window.Curvolume -= 36.5;
        if (window.Curvolume < 0.0)
            window.Curvolume = 0.0;
        window.ChangedVol = QStringLiteral("DOWN");
    }
}

void DrawButton(MainWin& window, Canvas* canvas, const std::shared_ptr<Picture>& picture)
{
    DrawOverBackground(*canvas, picture);
    window.ShowDrawn(canvas);
}

// The pressed picture and the click come even when the volume is at its limit; only the step is
// skipped. The step sets ChangedVol, which VolPictShow reads, so it has to run first.
bool VolumeMouseDown(MainWin& window, Canvas* canvas, const VolumeButton& button)
{
    DrawButton(window, canvas, button.pressed);
    if (Acts(button, window.Curvolume)) {
        if (Keyboard::AsyncShiftKey())
            CoarseStep(window, button);
        else
            FineStep(window, button);
        window.VolPictShow();
    }
    window.Calls().PlayClick(2);
    return true;
}

// A press with Shift makes a single coarse step: dragging with Shift held does nothing, while
// without it each drag event makes another fine step until the limit.
void VolumeMouseDrag(MainWin& window, const VolumeButton& button)
{
    if (!Acts(button, window.Curvolume) || Keyboard::AsyncShiftKey())
        return;
    FineStep(window, button);
    window.VolPictShow();
}

void VolumeMouseMove(MainWin& window, const VolumeButton& button)
{
    if (!Globals::Helptexts)
        return;
    // Rewrites the help line only when it does not already show this button's text. The prefixes
    // differ between the buttons, so going from one to the other still updates it.
    if (Globals::HelpText.left(17).compare(QLatin1String(button.helpPrefix), Qt::CaseInsensitive) != 0) {
        Globals::HelpText = QLatin1String(button.helpText);
        window.Calls().HelpAreaUpdate();
    }
}

// Leaving a volume control: the help line empties and the name line's resting text returns.
void LeaveVolumeControl(MainWin& window)
{
    Globals::HelpText.clear();
    window.Calls().HelpAreaUpdate();
    window.Calls().NameFieldUpdate(window.CurName);
}

// ---- VU meters --------------------------------------------------------------------------------

void DrawIfThere(VUCanvas* meter, int level)
{
    if (meter)
        meter->VUScale(level);
}

} // namespace

// ---- Master volume ----------------------------------------------------------------------------

void MainWin::VolPictShow()
{
    const int level = VolumeLevel(Curvolume);
    // ChangedVol tells why the volume changed: FINE, UP or DOWN from the buttons, DIR for a change
    // without a message, empty for a plain redraw. Only a FINE step within one level skips the
    // drawing, such as 100 to 101, both level 3.
    if (!(StrEqual(ChangedVol, "FINE") && level == MemVol)) {
        auto empty = NewPicture(VolPict->Width(), VolPict->Height(), MainScreenDepth());
        // Shifting the background by minus the control's position brings the piece behind the
        // control to the picture's corner.
        empty->Graphics().DrawPicture(Globals::zBg, -VolPict->Left(), -VolPict->Top());
        empty->Graphics().DrawPicture(Globals::zVolEmpty, 0, 0);
        VolPict->Graphics().DrawPicture(empty, 0, 0);
        if (level > 0) {
            // The width does the cropping: level 5 gives a picture 10 pixels wide, so only that
            // much of zVolFull covers the empty one. Level 0 is left out because its width would
            // be 0.
            auto full = NewPicture(2 * level, VolPict->Height(), MainScreenDepth());
            full->Graphics().DrawPicture(Globals::zBg, -VolPict->Left(), -VolPict->Top());
            full->Graphics().DrawPicture(Globals::zVolFull, 0, 0);
            VolPict->Graphics().DrawPicture(full, 0, 0);
        }
        ShowDrawn(VolPict);
    }
    MemVol = level;

    if (!ChangedVol.isEmpty()) {
        const QString message = StrEqual(ChangedVol, "FINE")
            ? QStringLiteral("Fine-adjust master volume: %1%").arg(VolumePercent(Curvolume))
            : QStringLiteral("Master volume: ") + QLatin1String(kLevelNames[level]);
        if (!StrEqual(ChangedVol, "DIR")) {
            Globals::OpenSkin.clear();
            Calls().NameFieldUpdate(QStringLiteral(">> ") + message);
            ErrTimer->SetPeriod(2000);
            ErrTimer->SetMode(Timer::ModeSingle);
        }
        if (Playing) {
            const int element = CurrentElement();
            // A film in the video window gets the master volume unscaled, under number 0. A film
            // without that window falls through to the audio branch.
            if (StrEqual(CurrentSongType(), "FILM") && VideoWinUp) {
                Calls().PlayerVolume(0, static_cast<int>(Curvolume));
            } else if (element && (Globals::CurrentPlayer == 1 || Globals::CurrentPlayer == 2)) {
                // The song's own volume scales the master as a percentage: master 200 with xVol 80
                // gives 160. The cast drops any fraction, so 219 at 50 gives 109.
                Calls().PlayerVolume(Globals::CurrentPlayer,
                    static_cast<int>(Curvolume * (Globals::xVol[element] / 100.0)));
            }
        }
    }
    // Used up here, so that a later call without a new reason only redraws the picture.
    ChangedVol.clear();
}

bool MainWin::UpVol_MouseDown(int, int) { return VolumeMouseDown(*this, UpVol, UpButton()); }
bool MainWin::DownVol_MouseDown(int, int) { return VolumeMouseDown(*this, DownVol, DownButton()); }
void MainWin::UpVol_MouseDrag(int, int) { VolumeMouseDrag(*this, UpButton()); }
void MainWin::DownVol_MouseDrag(int, int) { VolumeMouseDrag(*this, DownButton()); }
void MainWin::UpVol_MouseUp(int, int) { DrawButton(*this, UpVol, Globals::zVolUp1); }
void MainWin::DownVol_MouseUp(int, int) { DrawButton(*this, DownVol, Globals::zVolDown1); }
void MainWin::UpVol_MouseMove(int, int) { VolumeMouseMove(*this, UpButton()); }
void MainWin::DownVol_MouseMove(int, int) { VolumeMouseMove(*this, DownButton()); }
void MainWin::UpVol_MouseExit() { LeaveVolumeControl(*this); }
void MainWin::DownVol_MouseExit() { LeaveVolumeControl(*this); }

void MainWin::VolPict_MouseEnter()
{
    Calls().NameFieldUpdate(QStringLiteral(">> Current master volume: %1%").arg(VolumePercent(Curvolume)));
    if (Globals::Helptexts) {
        Globals::HelpText = QStringLiteral("Displays the master soundvolume");
        Calls().HelpAreaUpdate();
    }
}

void MainWin::VolPict_MouseExit() { LeaveVolumeControl(*this); }

// ---- VU meters --------------------------------------------------------------------------------

void MainWin::ShowMainMeters(int right, int left)
{
    const bool rightChanged = VURgt->VUScale2(right);
    const bool leftChanged = VULft->VUScale2(left);
    // The two meters share a row: one repaint shows both.
    ShowDrawn({ rightChanged ? VURgt : nullptr, leftChanged ? VULft : nullptr });
}

// While VUTimerCntDwn is above 0 a tick draws zeros; otherwise it reads live levels. When no audio
// plays, the countdown runs 50 ticks and then stops the timer, so something other than this tick
// must start it again.
void MainWin::VUTimer_Action()
{
    if (VUTimer->Period() != 25) {
        VUTimer->SetPeriod(25);
        Globals::VUTimerCntDwn = 50;
    }
    const QString type = CurrentSongType();
    const bool audioPlays = Playing && !StrEqual(type, "PICT") && !StrEqual(type, "FILM");
    if (!audioPlays) {
        // Set only when it has run out; setting it on each tick would hold it near 50 and the
        // timer would not stop.
        if (Globals::VUTimerCntDwn == 0)
            Globals::VUTimerCntDwn = 50;
    } else if (VUTimer->Mode() != Timer::ModeMultiple) {
        VUTimer->SetMode(Timer::ModeMultiple);
    }

    const bool fullScreen = FullScreen();
    MeterPanels::Mixer& mixer = MeterPanels::MixerMeters();
    MeterPanels::FullScreen& full = MeterPanels::FullScreenMeters();

    if (Globals::VUTimerCntDwn != 0) {
        // The tick that reaches 0 turns the timer off but still draws its zeros, then returns
        // before any live level can replace them.
        if (--Globals::VUTimerCntDwn == 0)
            VUTimer->SetMode(Timer::ModeOff);
        if (Globals::xWinUp) {
            DrawIfThere(mixer.VURight1, 0);
            DrawIfThere(mixer.VULeft1, 0);
            DrawIfThere(mixer.VURight2, 0);
            DrawIfThere(mixer.VULeft2, 0);
        }
        ShowMainMeters(0, 0);
        if (fullScreen) {
            DrawIfThere(full.VUR, 0);
            DrawIfThere(full.VUL, 0);
        }
        return;
    }

    if (!Globals::NoVU) {
        const int number = Globals::CurrentPlayer;
        MoviePlayerControl* player = AudioPlayer(*this, number);
        if (player && PlayerInUse(number) && player->Movie()) {
            const int right = VUandEQ::GetVURight(player->Movie());
            const int left = VUandEQ::GetVULeft(player->Movie());
            if (fullScreen) {
                DrawIfThere(full.VUR, right);
                DrawIfThere(full.VUL, left);
            } else {
                ShowMainMeters(right, left);
            }
        }
    }

    if (Globals::xWinUp && !fullScreen) {
        for (int number : { 1, 2 }) {
            VUCanvas* right = number == 1 ? mixer.VURight1 : mixer.VURight2;
            VUCanvas* left = number == 1 ? mixer.VULeft1 : mixer.VULeft2;
            MoviePlayerControl* player = AudioPlayer(*this, number);
            if (PlayerInUse(number) && player && player->Movie()) {
                // With NoVU set, the meters of a player in use keep their last level, while those
                // of an idle player still go to 0.
                if (!Globals::NoVU) {
                    DrawIfThere(right, VUandEQ::GetVURight(player->Movie()));
                    DrawIfThere(left, VUandEQ::GetVULeft(player->Movie()));
                }
            } else {
                DrawIfThere(right, 0);
                DrawIfThere(left, 0);
            }
        }
    }
}

// ---- Counter ----------------------------------------------------------------------------------

void MainWin::QuickUpdateCounter()
{
    const int element = CurrentElement();
    const QString type = CurrentSongType();

    int position = 0;
    if (Playing) {
        MoviePlayerControl* player = nullptr;
        // A picture counts as video only while the video window is up; otherwise the audio player
        // is asked. Without a player the position stays 0.
        if (StrEqual(type, "FILM") || (StrEqual(type, "PICT") && VideoWinUp)) {
            if (VideoWin* video = TheVideoWin.Instance())
                player = video->VideoPlayer;
        } else {
            player = AudioPlayer(*this, Globals::CurrentPlayer);
        }
        if (player)
            position = static_cast<int>(std::floor(player->Position()));
    }

    const int length = element ? Globals::SongDuration[element] : 0;
    const int trimStart = element ? Globals::TrimStart[element] : 0;
    const int trimEnd = element ? Globals::TrimEnd[element] : 0;
    // With length 200, trim 10 to 180 and position 50, elapsed is 40 and remaining 130; untrimmed
    // they would be 50 and 150.
    const bool trimmed = trimStart > 0 || trimEnd < length;
    int elapsed = trimmed ? position - trimStart : position;
    int remaining = trimmed ? trimEnd - position : length - position;
    // Outside the trimmed part the subtraction would give a negative time, such as -5 for position
    // 5 with a start of 10.
    if (position < trimStart || position > trimEnd) {
        elapsed = 0;
        remaining = 0;
    }

    if (FullScreen()) {
        MeterPanels::FullScreen& full = MeterPanels::FullScreenMeters();
        if (Playing) {
            if (full.ShowLED) {
                const QColor lit(0, 255, 0);
                const QColor unlit(0, 50, 0);
                const int row = Globals::CurrentSong;
                // A row outside the list gives an empty text. This variable hides the outer length
                // inside the block.
                const QString length = row >= 0 && row < PlayListBox->ListCount()
                    ? PlayListBox->Cell(row, 2) : QString();
                full.ShowLED(QStringLiteral("ElapsedCounter"), Globals::TimeCnv(elapsed), lit, unlit, 1);
                full.ShowLED(QStringLiteral("RemainCounter"), Globals::TimeCnv(remaining), lit, unlit, 1);
                full.ShowLED(QStringLiteral("SongLen"), length, lit, unlit, 1);
                full.ShowLED(QStringLiteral("TotalLen"), Globals::TotalLength, lit, unlit, 1);
            }
        } else if (full.ShowIdle) {
            // Nothing plays (the list may have ended): no read-out keeps the last song's time,
            // as the main window's counter keeps none.
            for (const char* readout : { "ElapsedCounter", "RemainCounter", "SongLen" })
                full.ShowIdle(QLatin1String(readout));
        }
    } else {
        if (Playing) {
            const QString text = Globals::TimeCnv(ReverseCounter ? remaining : elapsed);
            // Compares the time without its prefix, so a switch between elapsed and remaining
            // counts as a change only when the times differ.
            if (text != memcount)
                xcount = 1.0;
            memcount = text;
            // The same prefixes as the position bar's drag writes, so that a tick after a drag
            // sees no change of text where the time did not change.
            counter = (ReverseCounter ? QStringLiteral("-") : CounterText::kElapsedPrefix) + text;
        } else {
            counter = CounterText::kIdle;
        }
        // An hour field of three characters (100 hours or more, or a negative time) shows nothing.
        if (counter.size() > 4 && counter.at(4) == QLatin1Char(':'))
            counter = CounterText::kIdle;
    }

    // Drawn off screen and shown only when it differs from the present content. In full screen the
    // text was not renewed above, so the old one is drawn again.
    auto picture = NewPicture(Count->Width(), Count->Height(), MainScreenDepth());
    class Graphics& g = picture->Graphics();
    g.DrawPicture(Globals::zBg, -Count->Left(), -Count->Top());
    g.SetTextFont(QStringLiteral("Geneva"));
    g.SetTextSize(10);
    g.SetForeColor(Globals::ShadowCol);
    // The shadow goes first, one pixel right and down, so that the text at 5, 10 lies over it.
    g.DrawString(counter, 6, 11);
    g.SetForeColor(Globals::Textcol);
    g.DrawString(counter, 5, 10);
    if (DrawIfChanged(*Count, picture))
        ShowDrawn(Count);
}

// ---- Pointer over the read-outs ---------------------------------------------------------------

void MainWin::Count_MouseEnter()
{
    OverCounter = true;
    if (Globals::Helptexts) {
        Globals::HelpText = QStringLiteral("Click to switch between elapsed/remaining time of a song being played");
        Calls().HelpAreaUpdate();
    }
}

void MainWin::Count_MouseExit()
{
    OverCounter = false;
    if (Globals::Helptexts) {
        Globals::HelpText.clear();
        Calls().HelpAreaUpdate();
    }
}

bool MainWin::Count_MouseDown(int, int)
{
    Calls().PlayClick(2);
    // An idle counter has no time to switch, so the click only makes its sound. Otherwise the
    // refresh follows the flip at once.
    if (!CounterText::IsIdle(counter)) {
        ReverseCounter = !ReverseCounter;
        Calls().QuickUpdateCounter();
    }
    return true;
}

void MainWin::NameField_MouseEnter()
{
    OverTitle = true;
    if (Globals::Helptexts) {
        Globals::HelpText = QStringLiteral("Click to display additional information about playlist/song");
        Calls().HelpAreaUpdate();
    }
}

void MainWin::NameField_MouseExit()
{
    // Flag and help text are reset without testing Helptexts, so a text shown before the setting
    // was turned off goes too.
    OverTitle = false;
    Globals::HelpText.clear();
    Calls().HelpAreaUpdate();
}

void MainWin::GreenLED_MouseEnter()
{
    if (Globals::Helptexts) {
        Globals::HelpText = QStringLiteral("Indicator for playback status");
        if (Globals::zAct1off)
            Globals::HelpText += QStringLiteral(" - Click to change mode");
        Calls().HelpAreaUpdate();
    }
    OverLED = true;
}

void MainWin::GreenLED_MouseExit()
{
    Globals::HelpText.clear();
    Calls().HelpAreaUpdate();
    OverLED = false;
}
