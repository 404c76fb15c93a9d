// Loading the selected entry into the mixer, and the handlers that store each value back into
// that entry (and make the audible ones heard on the playing song at once).
#include "mixer/XfadeWin.h"

#include "framework/BevelButton.h"
#include "framework/Dialogs.h"
#include "framework/MoviePlayerControl.h"
#include "framework/ScrollBar.h"
#include "framework/Slider.h"
#include "framework/StaticText.h"
#include "framework/Strings.h"
#include "framework/ListBox.h"
#include "mainwindow/MainWin.h"
#include "media/Sound.h"
#include "mixer/MixerTexts.h"
#include "mixer/QTAudioController.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"
#include "state/TimeText.h"
#include "video/VideoWin.h"

#include <cmath>

// ---- Loading ------------------------------------------------------------------------------

void XfadeWin::UpdateXWin()
{
    CurItem = SelectedRow();
    Userset = true;
    const MainWin* main = Main();
    const bool playing = main && main->Playing;
    const int n = CurItem + 1;
    const bool editable = CurItem != -1 && CurItem < Globals::NrOfSongs
        && !IsVisualType(Globals::SongType[n]);

    if (!editable) {
        UpdateWheel(false);
        for (Control* control : std::initializer_list<Control*> { VolBar, PitchBar, xfadeBar,
                 FadeInBar, FadeOutBar, BassSlider, TrebleSlider, BalanceSlider, StepPitch, xfine,
                 ScrollPitch })
            control->SetEnabled(false);
        FadeInBar->SetValue(0);
        fIn->SetText(QString::number(FadeInBar->Value()));
        FadeOutBar->SetValue(0);
        fOut->SetText(QString::number(FadeOutBar->Value()));
        xfadeBar->SetValue(0);
        xfine->SetValue(0);
        DisplaySec();
        for (Control* control : std::initializer_list<Control*> { tsbutt, tebutt, te, ts })
            control->SetVisible(false);
        PitchBar->SetValue(100);
        StepPitch->SetValue(100);
        VolBar->SetValue(100);
        BalanceSlider->SetValue(0);
        TrebleSlider->SetValue(0);
        BassSlider->SetValue(0);
        CenterButton->SetEnabled(false);
        Apply2AllButton->SetEnabled(false);
        overtext->SetText(xfadeBar->Value() < 0 ? QStringLiteral("Pause") : QStringLiteral("Overlap"));
        SetTitle(QStringLiteral(" ORVEL Audio TrackMixer "));
        PitchVal->SetText(QStringLiteral("+/-0"));
        Userset = false;
        return;
    }

    const bool live = playing && CurItem == Globals::CurrentSong;
    UpdateWheel(WheelLive());
    ScrollPitch->SetEnabled(live);

    // Trim points stay within the song: no trim end (0) or one past the end is the length,
    // and a trim start at or past the trim end is none.
    const int length = Globals::SongDuration[n];
    if (Globals::TrimEnd[n] == 0 || (length > 0 && Globals::TrimEnd[n] > length))
        Globals::TrimEnd[n] = length;
    if (Globals::TrimStart[n] < 0 || (Globals::TrimEnd[n] > 0 && Globals::TrimStart[n] >= Globals::TrimEnd[n]))
        Globals::TrimStart[n] = 0;
    ts->SetText(Globals::TimeCnv(Globals::TrimStart[n]));
    te->SetText(Globals::TimeCnv(Globals::TrimEnd[n]));
    ts->SetVisible(Globals::TrimStart[n] > 0);
    te->SetVisible(Globals::TrimEnd[n] < length);
    if (!playing) {
        tsbutt->SetVisible(ts->Visible());
        tebutt->SetVisible(te->Visible());
    }
    for (Control* control : std::initializer_list<Control*> { StepPitch, xfine, VolBar, PitchBar,
             xfadeBar, FadeInBar, FadeOutBar, BassSlider, TrebleSlider, BalanceSlider })
        control->SetEnabled(true);
    FadeInBar->SetValue(Globals::FadeIn[n]);
    fIn->SetText(QString::number(FadeInBar->Value()));
    FadeOutBar->SetValue(Globals::FadeOut[n]);
    fOut->SetText(QString::number(FadeOutBar->Value()));
    const int overlap = static_cast<int>(std::lround(Globals::Xfade[n] * 100.0));
    xfadeBar->SetValue(overlap);
    xfine->SetValue(overlap);
    DisplaySec();
    PitchBar->SetValue(Globals::xPitch[n]);
    StepPitch->SetValue(Globals::xPitch[n]);
    VolBar->SetValue(Globals::xVol[n]);
    BalanceSlider->SetValue(Globals::xBal[n]);
    TrebleSlider->SetValue(Globals::xTreble[n]);
    BassSlider->SetValue(Globals::xBass[n]);
    CenterButton->SetEnabled(true);
    Apply2AllButton->SetEnabled(true);
    overtext->SetText(xfadeBar->Value() < 0 ? QStringLiteral("Pause") : QStringLiteral("Overlap"));
    SetTitle(QLatin1Char(' ') + Globals::SongName[n] + QLatin1Char(' '));
    Userset = false;
}

// ---- Overlap and fades ----------------------------------------------------------------------

void XfadeWin::DisplaySec()
{
    const int value = xfine->Value();
    const QString caption = value < 0 ? QStringLiteral("Pause") : QStringLiteral("Overlap");
    if (overtext->Text() != caption)
        overtext->SetText(caption);
    const int step = value < 0 ? 100 : 25;
    xfine->SetLineStep(step);
    xfine->SetPageStep(step);
    sec->SetText(MixerTexts::OverlapText(value));
    Userset = true;
    xfadeBar->SetValue(xfine->Value());
    // The loaded entry holds what the mixer shows: a video or picture row, shown with no
    // overlap, loses any overlap or pause it had. Element 0 (no row) belongs to no entry.
    const int element = LoadedElement();
    if (element > 0)
        Globals::Xfade[element] = xfadeBar->Value() / 100.0;
}

void XfadeWin::xfadeBar_ValueChanged()
{
    OverlapChanged(true);
}

void XfadeWin::xfine_ValueChanged()
{
    OverlapChanged(false);
}

// A drag of the slider moves the overlap in whole seconds; the fine holder keeps quarters.
// Either one stores it through DisplaySec (which brings the other along under the guard); the
// total is recomputed also while the guard holds.
void XfadeWin::OverlapChanged(bool fromSlider)
{
    if (CurItem == -1)
        return;
    bool setHere = false;
    if (!Userset) {
        if (fromSlider)
            xfine->SetValue(static_cast<int>(std::lround(xfadeBar->Value() / 100.0)) * 100);
        Userset = true;
        setHere = true;
        MarkChanged();
        DisplaySec();
        VisualizerUpdate();
    }
    if (MainWin* main = Main())
        main->CalcTotal();
    if (setHere)
        Userset = false;
}

void XfadeWin::FadeInBar_ValueChanged()
{
    if (!StoreSetting(Globals::FadeIn, FadeInBar->Value()))
        return;
    fIn->SetText(QString::number(FadeInBar->Value()));
    VisualizerUpdate();
}

void XfadeWin::FadeOutBar_ValueChanged()
{
    if (!StoreSetting(Globals::FadeOut, FadeOutBar->Value()))
        return;
    fOut->SetText(QString::number(FadeOutBar->Value()));
    VisualizerUpdate();
}

// Not started anywhere; kept as the window's design has it.
void XfadeWin::Timer2_Action()
{
    if (xfadeBar->Value() < 0) {
        xfine->SetEnabled(false);
    } else if (!xfine->Enabled()) {
        xfine->SetEnabled(true);
        xfine->SetValue(xfadeBar->Value());
    }
}

// ---- Volume, balance, bass and treble ---------------------------------------------------------

void XfadeWin::ApplyToPlayingMovie(void (*apply)(const std::shared_ptr<Movie>&, int), int value)
{
    if (!LoadedIsLive())
        return;
    MoviePlayerControl* player = nullptr;
    if (StrEqual(Globals::SongType[Globals::CurrentSong + 1], QStringLiteral("FILM"))) {
        if (VideoWin* video = TheVideoWin.Instance())
            player = video->VideoPlayer;
    } else {
        player = CurrentAudioPlayer();
    }
    if (player && player->Movie())
        apply(player->Movie(), value);
}

bool XfadeWin::StoreSetting(Globals::SongArray<int>& setting, int value)
{
    if (CurItem == -1 || Userset)
        return false;
    MarkChanged();
    if (const int element = LoadedElement())
        setting[element] = value;
    return true;
}

void XfadeWin::VolBar_ValueChanged()
{
    MainWin* main = Main();
    if (StoreSetting(Globals::xVol, VolBar->Value()) && main) {
        const int level = static_cast<int>(main->Curvolume * (VolBar->Value() / 100.0));
        ApplyToPlayingMovie(&QTAudioController::SetMovieVolume, level);
    }
}

void XfadeWin::BalanceSlider_ValueChanged()
{
    if (StoreSetting(Globals::xBal, BalanceSlider->Value()))
        ApplyToPlayingMovie(&QTAudioController::SetBalance, BalanceSlider->Value());
}

void XfadeWin::BassSlider_ValueChanged()
{
    if (StoreSetting(Globals::xBass, BassSlider->Value()))
        ApplyToPlayingMovie(&QTAudioController::SetBass, BassSlider->Value());
}

void XfadeWin::TrebleSlider_ValueChanged()
{
    if (StoreSetting(Globals::xTreble, TrebleSlider->Value()))
        ApplyToPlayingMovie(&QTAudioController::SetTreble, TrebleSlider->Value());
}

// ---- Revert and Set All -----------------------------------------------------------------------

void XfadeWin::CenterButton_Action()
{
    if (Globals::ClickSound && Globals::zClick2)
        Globals::zClick2->Play();
    const std::pair<RangeControl*, int> neutral[] = { { FadeInBar, 0 }, { FadeOutBar, 0 },
        { VolBar, 100 }, { xfadeBar, 0 }, { PitchBar, 100 }, { StepPitch, 100 }, { ScrollPitch, 100 },
        { BalanceSlider, 0 }, { TrebleSlider, 0 }, { BassSlider, 0 } };
    for (const auto& [control, value] : neutral)
        control->SetValue(value);
    Globals::Changed = true;
}

void XfadeWin::Apply2AllButton_Action()
{
    const int fadeIn = static_cast<int>(fIn->Text().toDouble());
    const int fadeOut = static_cast<int>(fOut->Text().toDouble());
    bool any = false;
    for (int i = 1; i <= Globals::NrOfSongs; ++i) {
        if (IsVisualType(Globals::SongType[i]))
            continue;
        any = true;
        Globals::Xfade[i] = xfadeBar->Value() / 100.0;
        Globals::xVol[i] = VolBar->Value();
        Globals::xPitch[i] = PitchBar->Value();
        Globals::xBal[i] = BalanceSlider->Value();
        Globals::xBass[i] = BassSlider->Value();
        Globals::xTreble[i] = TrebleSlider->Value();
        Globals::FadeIn[i] = fadeIn;
        Globals::FadeOut[i] = fadeOut;
    }
    if (any) {
        Globals::Changed = true;
        // The total depends only on the final values: one pass after the copies.
        if (MainWin* main = Main())
            main->CalcTotal();
    }
    VisualizerUpdate();
}

// ---- Trim points ----------------------------------------------------------------------------

namespace {

// The playing position in whole seconds.
// A point is taken from the playing position only for the entry that plays: another row's
// trim buttons can remove its points, as while stopped, but a position of another song means
// nothing for it (its song would end, or start, at a second it never reaches).
bool PlaysEntry(const MainWin& main, int element)
{
    return main.Playing && !main.SongLeftList && element == Globals::CurrentSong + 1;
}

int PlayingSecond(MainWin& main)
{
    MoviePlayerControl* player = Globals::CurrentPlayer == 1 ? main.mp3Player1
        : Globals::CurrentPlayer == 2                        ? main.mp3Player2
                                                             : nullptr;
    return player ? static_cast<int>(player->Position()) : 0;
}

QString TrimStartHelp(int element)
{
    return element > 0 && Globals::TrimStart[element] != 0
        ? QStringLiteral("Click to remove the Trim Start point")
        : QStringLiteral("Click to set the Trim Start point");
}

QString TrimEndHelp(int element)
{
    return element > 0 && Globals::TrimEnd[element] != Globals::SongDuration[element]
        ? QStringLiteral("Click to remove the Trim End point")
        : QStringLiteral("Click to set the Trim End point");
}

} // namespace

void XfadeWin::tsbutt_Action()
{
    MainWin* main = Main();
    const int element = LoadedElement();
    if (!main || element == 0)
        return;
    if (Globals::TrimStart[element] != 0) {
        Globals::TrimStart[element] = 0;
    } else if (PlaysEntry(*main, element)) {
        const int p = PlayingSecond(*main);
        if (p >= Globals::TrimEnd[element]) {
            Dialogs::Beep();
            return;
        }
        Globals::TrimStart[element] = p;
        main->tset = p;
    }
    TrimChanged(TrimStartHelp(element));
}

void XfadeWin::tebutt_Action()
{
    MainWin* main = Main();
    const int element = LoadedElement();
    if (!main || element == 0)
        return;
    if (Globals::TrimEnd[element] != Globals::SongDuration[element]) {
        Globals::TrimEnd[element] = Globals::SongDuration[element];
    } else if (PlaysEntry(*main, element)) {
        // A trim end lies after the trim start and within the song.
        const int p = PlayingSecond(*main);
        if (Globals::TrimStart[element] >= p || p > Globals::SongDuration[element]) {
            Dialogs::Beep();
            return;
        }
        Globals::TrimEnd[element] = p;
        main->justclicked = p;
    }
    TrimChanged(TrimEndHelp(element));
}

void XfadeWin::TrimChanged(const QString& help)
{
    MainWin* main = Main();
    const int row = CurItem; // the edited row
    UpdateXWin();
    ShowHelp(help);
    main->SliderUpdate();
    main->CalcTotal();
    // The edited row shows its new length too, when it is not the playing one.
    if (row >= 0 && row != Globals::CurrentSong && row < main->PlayListBox->ListCount()) {
        main->PlayListBox->SetCell(row, PlaylistRows::LengthColumn,
            Globals::TimeCnv(Globals::TrimEnd[row + 1] - Globals::TrimStart[row + 1]));
    }
    main->UpdateLength();
}

void XfadeWin::WireTrimHelp()
{
    tsbutt->MouseEnter = [this] { ShowHelp(TrimStartHelp(CurItem + 1 <= Globals::NrOfSongs ? CurItem + 1 : 0)); };
    tebutt->MouseEnter = [this] { ShowHelp(TrimEndHelp(CurItem + 1 <= Globals::NrOfSongs ? CurItem + 1 : 0)); };
}
