// The stored playback rate (PitchBar and its step holder), the temporary rate (ScrollPitch) and
// the pitch-bend wheel. A bend parks the entry's stored rate in MemPitch and shows 100; the
// playback engine gives the parked rate back when playback stops.
#include "mixer/XfadeWin.h"

#include "app/BuiltinResources.h"
#include "framework/Canvas.h"
#include "framework/MoviePlayerControl.h"
#include "framework/ScrollBar.h"
#include "framework/Slider.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "mixer/MixerTexts.h"
#include "state/Globals.h"

#include <algorithm>

namespace {

// What the offset text shows for a stored rate, which a playlist file may hold out of range.
int ShownRate(int element)
{
    return element > 0 ? std::clamp(Globals::xPitch[element], 0, 800) : 100;
}

} // namespace

// The playing song takes its stored rate, when it is the row shown and it is not paused.
void XfadeWin::ApplyStoredRate()
{
    const MainWin* main = Main();
    if (!main || main->PauseMode || !LoadedIsLive())
        return;
    if (MoviePlayerControl* player = CurrentAudioPlayer())
        player->SetRate(Globals::xPitch[CurItem + 1] / 100.0);
}

void XfadeWin::PitchBar_ValueChanged()
{
    if (CurItem == -1)
        return;
    if (!Userset) {
        MarkChanged();
        ScrollPitch->SetValue(100);
        StepPitch->SetValue(PitchBar->Value());
        if (const int element = LoadedElement())
            Globals::xPitch[element] = PitchBar->Value();
        ApplyStoredRate();
    }
    PitchVal->SetText(MixerTexts::RateOffsetText(ShownRate(LoadedElement())));
}

void XfadeWin::StepPitch_ValueChanged()
{
    if (CurItem == -1 || Userset)
        return;
    MarkChanged();
    ScrollPitch->SetValue(100);
    const int element = LoadedElement();
    if (element)
        Globals::xPitch[element] = 100;
    PitchBar->SetValue(StepPitch->Value());
    if (element)
        Globals::xPitch[element] = StepPitch->Value();
    ApplyStoredRate();
    PitchVal->SetText(MixerTexts::RateOffsetText(ShownRate(element)));
}

void XfadeWin::ScrollPitch_ValueChanged()
{
    if (CurItem == -1 || Globals::PitchFix || Userset)
        return;
    Globals::Changed = true;
    MainWin* main = Main();
    const int row = CurItem;
    if (main && main->Playing && !main->PauseMode && row == Globals::CurrentSong) {
        if (MoviePlayerControl* player = CurrentAudioPlayer()) {
            if (player->Position() > 1.0)
                player->SetRate(ScrollPitch->Value() / 100.0);
            else
                ScrollPitch->SetValue(100); // no bend within the first second
        }
    }
    PitchVal->SetText(MixerTexts::RateOffsetText(ScrollPitch->Value()));
    ParkRate(row);
    PitchBar->SetValue(100);
    if (const int element = LoadedElement())
        Globals::xPitch[element] = 100;
    if (ScrollPitch->Value() == 0 && main) {
        // Bent down to a standstill: on to the next song.
        main->GotoNext();
        main->SetNextKey(1);
        Globals::PitchFix = true;
        ScrollPitch->SetValue(100);
        Globals::PitchFix = false;
    }
}

// ---- The pitch-bend wheel ---------------------------------------------------------------------

bool XfadeWin::WheelLive() const
{
    const MainWin* main = Main();
    // A user stop fade keeps the song sounding (Playing) until it is silent, but playback
    // has been stopped for the user: the wheel went inactive with the stop.
    const bool stopping = main && main->Fading > 0 && main->UserStop && !main->PauseMode;
    return CurItem != -1 && CurItem == Globals::CurrentSong && main && main->Playing
        && !main->PauseMode && !stopping && CurItem < Globals::NrOfSongs
        && !IsVisualType(Globals::SongType[CurItem + 1]);
}

bool XfadeWin::PitchCanvas_MouseDown(int x, int y)
{
    (void)y;
    if (!WheelLive())
        return false;
    LastX = x;
    ParkRate(CurItem);
    PitchBar->SetValue(100);
    ScrollPitch->SetValue(100);
    if (const int element = LoadedElement())
        Globals::xPitch[element] = 100;
    return true;
}

// Draws the next turning frame into a fresh picture; it reaches the canvas only when `show`.
void XfadeWin::NextWheelFrame(bool show)
{
    const auto frame = wheelstate ? Builtin::wheel1() : Builtin::wheel2();
    wheelstate = !wheelstate;
    if (show)
        DrawWheel(frame);
}

void XfadeWin::PitchCanvas_MouseDrag(int x, int y)
{
    (void)y;
    if (x == LastX)
        return;
    const int step = x > LastX ? 1 : -1;
    const bool moves = step > 0 ? LivePitchValue < 20 : LivePitchValue > -20;
    NextWheelFrame(moves);
    if (moves) {
        LivePitchValue += step;
        const MainWin* main = Main();
        if (main && main->Playing && !main->PauseMode) {
            if (MoviePlayerControl* player = CurrentAudioPlayer())
                player->SetRate(1.0 + LivePitchValue / 40.0);
        }
        PitchVal->SetText(MixerTexts::BendText(LivePitchValue));
    }
    LastX = x;
}

void XfadeWin::PitchCanvas_MouseUp(int x, int y)
{
    (void)x;
    (void)y;
    NextWheelFrame(true);
    LivePitchValue = 0;
    const MainWin* main = Main();
    if (main && main->Playing) {
        if (MoviePlayerControl* player = CurrentAudioPlayer())
            player->SetRate(1.0);
    }
    PitchVal->SetText(QStringLiteral("+/-") + QString::number(LivePitchValue));
}
