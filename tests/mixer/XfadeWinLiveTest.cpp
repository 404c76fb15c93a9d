// What the mixer does to the song that plays, measured on the rendered sound: volume, balance,
// bass, treble and rate at once for the playing entry, nothing for another; the temporary rate
// and the pitch wheel with the parked rate.
#include "mixer/MixerFixture.h"

#include "app/BuiltinResources.h"
#include "framework/BevelButton.h"
#include "framework/Canvas.h"
#include "framework/ScrollBar.h"
#include "framework/Slider.h"
#include "framework/StaticText.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "media/Movie.h"

#include <QApplication>

namespace {

class XfadeWinLive : public MixerTest {
protected:
    // Plays row 0 for 1.5 s with the mixer showing it.
    XfadeWin* PlayFirst()
    {
        XfadeWin* mixer = Open();
        Select(0);
        Play(0);
        clock.Advance(1500);
        EXPECT_TRUE(window->Playing);
        return mixer;
    }
};

TEST_F(XfadeWinLive, VolumeAndBalanceChangeThePlayingSongAtOnce)
{
    AddTone(440.0, 6);
    AddTone(440.0, 6);
    XfadeWin* mixer = PlayFirst();
    const double before = Rms(Render(400));
    mixer->VolBar->SetValue(50);
    clock.Advance(50); // the gain ramps
    const double half = Rms(Render(400));
    EXPECT_NEAR(half / before, 0.5, 0.05);
    EXPECT_EQ(Current()->Movie()->Volume(), 100);
    EXPECT_EQ(Globals::xVol[1], 50);

    mixer->BalanceSlider->SetValue(-128);
    clock.Advance(50);
    const auto frames = Render(400);
    EXPECT_LT(Rms(frames, 1), 0.05 * Rms(frames, 0));
    EXPECT_EQ(Globals::xBal[1], -128);

    // Another row changes only its stored values.
    Select(1);
    mixer->VolBar->SetValue(10);
    mixer->BalanceSlider->SetValue(128);
    EXPECT_EQ(Globals::xVol[2], 10);
    EXPECT_EQ(Globals::xBal[2], 128);
    EXPECT_EQ(Current()->Movie()->Volume(), 100);
    clock.Advance(50);
    const auto after = Render(400);
    EXPECT_NEAR(Rms(after, 0) / half, 1.0, 0.1);
    EXPECT_LT(Rms(after, 1), 0.05 * Rms(after, 0));
}

TEST_F(XfadeWinLive, AStartThatRaisesALowVolumeOrRateShowsTheRaisedValues)
{
    AddTone(440.0, 6);
    XfadeWin* mixer = Open();
    Select(0);
    // Too low to be used: the start plays the entry at 100 % and stores that.
    mixer->VolBar->SetValue(0);
    mixer->PitchBar->SetValue(10);
    ASSERT_EQ(Globals::xVol[1], 0);
    ASSERT_EQ(Globals::xPitch[1], 10);
    Play(0);
    clock.Advance(1500);
    ASSERT_TRUE(window->Playing);
    EXPECT_EQ(Globals::xVol[1], 100);
    EXPECT_EQ(mixer->VolBar->Value(), 100);
    EXPECT_EQ(mixer->PitchBar->Value(), 100);
    EXPECT_EQ(mixer->StepPitch->Value(), 100);
    EXPECT_EQ(mixer->PitchVal->Text(), QStringLiteral("+/-0"));
    EXPECT_DOUBLE_EQ(Current()->Rate(), 1.0);
    const double full = Rms(Render(400));
    EXPECT_GT(full, 0.05);

    // The same edits again now act on the playing song.
    mixer->VolBar->SetValue(0);
    mixer->PitchBar->SetValue(50);
    clock.Advance(50);
    EXPECT_EQ(Globals::xVol[1], 0);
    EXPECT_LT(Rms(Render(400)), 0.01 * full);
    EXPECT_DOUBLE_EQ(Current()->Rate(), 0.5);
}

TEST_F(XfadeWinLive, BassAndTrebleShapeTheirBands)
{
    AddTone(100.0, 6, {}, 8000.0); // low tone left, high tone right
    XfadeWin* mixer = PlayFirst();
    const auto flat = Render(500);
    const double low = Tone(100.0, flat, 0);
    const double high = Tone(8000.0, flat, 1);

    mixer->BassSlider->SetValue(256);
    mixer->TrebleSlider->SetValue(-256);
    clock.Advance(100);
    const auto shaped = Render(500);
    EXPECT_GT(Tone(100.0, shaped, 0), 2.0 * low);
    EXPECT_LT(Tone(8000.0, shaped, 1), 0.5 * high);
    EXPECT_EQ(Globals::xBass[1], 256);
    EXPECT_EQ(Globals::xTreble[1], -256);

    mixer->BassSlider->SetValue(0); // back to flat
    clock.Advance(100);
    EXPECT_NEAR(Tone(100.0, Render(500), 0) / low, 1.0, 0.1);
}

TEST_F(XfadeWinLive, RateRaisesThePitchOfThePlayingTone)
{
    AddTone(440.0, 8);
    XfadeWin* mixer = PlayFirst();
    mixer->PitchBar->SetValue(150);
    EXPECT_DOUBLE_EQ(Current()->Rate(), 1.5);
    EXPECT_EQ(mixer->StepPitch->Value(), 150);
    EXPECT_EQ(mixer->PitchVal->Text(), QStringLiteral("+0.50"));
    clock.Advance(100);
    const auto frames = Render(500);
    EXPECT_GT(Tone(660.0, frames), 10.0 * Tone(440.0, frames));

    // While paused the rate is stored, not applied.
    window->PauseMode = true;
    mixer->PitchBar->SetValue(120);
    EXPECT_EQ(Globals::xPitch[1], 120);
    EXPECT_DOUBLE_EQ(Current()->Rate(), 1.5);
}

TEST_F(XfadeWinLive, PitchWheelBendsAndStopGivesTheParkedRateBack)
{
    EntryValues v;
    v.pitch = 125;
    AddTone(440.0, 8, v);
    XfadeWin* mixer = PlayFirst();
    ASSERT_DOUBLE_EQ(Current()->Rate(), 1.25);

    ASSERT_TRUE(mixer->PitchCanvas_MouseDown(20, 5));
    EXPECT_EQ(mixer->MemPitch, 125);
    EXPECT_EQ(mixer->PitchBar->Value(), 100);
    EXPECT_EQ(Globals::xPitch[1], 100);
    EXPECT_DOUBLE_EQ(Current()->Rate(), 1.0);

    for (int x = 21; x <= 30; ++x)
        mixer->PitchCanvas_MouseDrag(x, 5);
    mixer->PitchCanvas_MouseDrag(30, 5); // an unchanged X changes nothing
    EXPECT_EQ(mixer->LivePitchValue, 10);
    EXPECT_DOUBLE_EQ(Current()->Rate(), 1.25);
    EXPECT_EQ(mixer->PitchVal->Text(), QStringLiteral("+1.0"));
    clock.Advance(100);
    auto frames = Render(500);
    EXPECT_GT(Tone(550.0, frames), 10.0 * Tone(440.0, frames));

    mixer->PitchCanvas_MouseUp(30, 5);
    EXPECT_DOUBLE_EQ(Current()->Rate(), 1.0);
    EXPECT_EQ(mixer->PitchVal->Text(), QStringLiteral("+/-0"));
    clock.Advance(100);
    frames = Render(500);
    EXPECT_GT(Tone(440.0, frames), 10.0 * Tone(550.0, frames));

    window->StopPlaying();
    EXPECT_EQ(Globals::xPitch[1], 125);
    EXPECT_EQ(mixer->PitchBar->Value(), 125);
    EXPECT_EQ(mixer->PitchVal->Text(), QStringLiteral("+0.25"));

    // Refused while nothing plays.
    EXPECT_FALSE(mixer->PitchCanvas_MouseDown(20, 5));
}

TEST_F(XfadeWinLive, TemporaryRateStepsAndSkipsAtZero)
{
    AddTone(440.0, 8);
    AddTone(880.0, 8);
    XfadeWin* mixer = PlayFirst();
    mixer->Overwhat = QStringLiteral("SP2");
    for (int i = 0; i < 10; ++i)
        mixer->Event_MouseDrag(0, 0);
    EXPECT_EQ(mixer->ScrollPitch->Value(), 110);
    EXPECT_DOUBLE_EQ(Current()->Rate(), 1.1);
    EXPECT_EQ(mixer->MemPitch, 100);
    EXPECT_EQ(mixer->PitchVal->Text(), QStringLiteral("+0.10"));

    mixer->ScrollPitch->SetValue(1);
    mixer->Overwhat = QStringLiteral("SP1");
    mixer->Event_MouseDrag(0, 0);
    EXPECT_EQ(Globals::CurrentSong, 1); // bent to a standstill: the next song
    EXPECT_EQ(mixer->ScrollPitch->Value(), 100);
}

// The parked rate goes back only to the entry it was taken from, while its row holds that file.
TEST_F(XfadeWinLive, ParkedRateNeverReachesAnotherEntry)
{
    EntryValues a;
    a.pitch = 125;
    AddTone(440.0, 8, a);
    AddTone(550.0, 8);
    EntryValues c;
    c.pitch = 150;
    AddTone(660.0, 8, c);
    XfadeWin* mixer = PlayFirst();

    // A temporary bend on the first song, left in force when the second starts.
    // (The first step parks the stored rate and returns to normal speed; the next one bends.)
    mixer->Overwhat = QStringLiteral("SP2");
    mixer->Event_MouseDrag(0, 0);
    mixer->Event_MouseDrag(0, 0);
    ASSERT_EQ(mixer->MemPitch, 125);
    ASSERT_EQ(mixer->ScrollPitch->Value(), 101);
    Select(1);
    Play(1);
    EXPECT_EQ(Globals::xPitch[1], 125); // the song left behind has its own rate again
    EXPECT_EQ(mixer->MemPitch, 0);
    EXPECT_EQ(mixer->ScrollPitch->Value(), 101);

    // Editing a third row's rate while the bend value stands parks that row's rate.
    clock.Advance(1500);
    Select(2);
    mixer->PitchBar->SetValue(160);
    window->StopPlaying();
    EXPECT_EQ(Globals::xPitch[2], 100); // the playing song gets nobody's rate
    EXPECT_EQ(Globals::xPitch[3], 160);

    // A removed row: the row the rate came from now holds another file.
    Globals::xPitch[2] = 90;
    Globals::xPitch[3] = 100;
    Select(1);
    Play(1);
    clock.Advance(1500);
    ASSERT_TRUE(mixer->PitchCanvas_MouseDown(0, 0));
    mixer->PitchCanvas_MouseUp(0, 0);
    ASSERT_EQ(mixer->MemPitch, 90);
    Select(0);
    window->RemoveSong(); // a row above the playing one
    ASSERT_EQ(Globals::CurrentSong, 0);
    window->StopPlaying();
    EXPECT_EQ(Globals::SongName[2], QStringLiteral("Tone 3"));
    EXPECT_EQ(Globals::xPitch[2], 100);
}

TEST_F(XfadeWinLive, TheNextSongsSelectionReloadsTheMixer)
{
    AddTone(440.0, 2);
    EntryValues b;
    b.bal = 64;
    AddTone(880.0, 3, b);
    XfadeWin* mixer = PlayFirst();
    clock.Advance(2000);
    ASSERT_EQ(Globals::CurrentSong, 1);
    EXPECT_EQ(window->PlayListBox->ListIndex(), 1);
    EXPECT_EQ(mixer->CurItem, 1);
    EXPECT_EQ(mixer->Title(), QStringLiteral(" Tone 2 "));
    EXPECT_EQ(mixer->BalanceSlider->Value(), 64);
}

TEST_F(XfadeWinLive, TrimButtonsTakeThePlayingPosition)
{
    AddTone(440.0, 8);
    XfadeWin* mixer = PlayFirst();
    EXPECT_TRUE(mixer->tsbutt->Visible() && mixer->tebutt->Visible()); // offered while playing
    clock.Advance(1600); // about 3.1 s in
    const int p = static_cast<int>(Current()->Position());
    mixer->tsbutt->Push();
    EXPECT_EQ(Globals::TrimStart[1], p);
    EXPECT_EQ(window->tset, p);
    EXPECT_TRUE(mixer->ts->Visible());
    EXPECT_FALSE(Globals::Changed);

    mixer->tebutt->Push(); // not after the trim start: refused
    EXPECT_EQ(Globals::TrimEnd[1], 8);
    clock.Advance(2000);
    mixer->tebutt->Push();
    EXPECT_EQ(Globals::TrimEnd[1], p + 2);
    EXPECT_EQ(window->justclicked, p + 2);
    EXPECT_EQ(window->PlayListBox->Cell(0, 2), QStringLiteral("00:00:02"));
}

// Another row selected while a song plays: its points can be removed, but none is taken from
// the playing song's position, which is no position of that entry.
TEST_F(XfadeWinLive, TrimButtonsOfAnotherRowOnlyRemovePoints)
{
    AddTone(440.0, 8);
    EntryValues trimmed;
    trimmed.trimStart = 1;
    AddTone(660.0, 6, trimmed);
    AddTone(880.0, 6);
    XfadeWin* mixer = PlayFirst();
    clock.Advance(1600); // about 3.1 s into row 0
    Select(2);
    ASSERT_TRUE(mixer->tsbutt->Visible() && mixer->tebutt->Visible());
    mixer->tebutt->Push();
    mixer->tsbutt->Push();
    EXPECT_EQ(Globals::TrimEnd[3], 6);
    EXPECT_EQ(Globals::TrimStart[3], 0);
    EXPECT_EQ(window->justclicked, 0);
    EXPECT_EQ(window->tset, 0);
    EXPECT_EQ(window->PlayListBox->Cell(2, 2), QStringLiteral("00:00:06"));

    Select(1);
    mixer->tsbutt->Push(); // removing a set point still works
    EXPECT_EQ(Globals::TrimStart[2], 0);
    EXPECT_EQ(Globals::TrimEnd[1], 8);
}

// The wheel as drawn at rest: the active or the inactive picture.
bool WheelShows(XfadeWin* mixer, bool active)
{
    const auto shown = mixer->PitchCanvas->Image();
    const auto frame = active ? Builtin::wheel1() : Builtin::wheel0();
    if (!shown || !frame)
        return false;
    Picture expected(mixer->PitchCanvas->Width(), mixer->PitchCanvas->Height());
    expected.Graphics().DrawPicture(*frame, 0, 0);
    return shown->Image().convertToFormat(QImage::Format_RGB32) == expected.Image().convertToFormat(QImage::Format_RGB32);
}

// The wheel looks active exactly while a press on it would bend the playing song: not for
// another row, not while paused, not once the user has stopped (during the stop fade and
// after it), whatever repaints the window.
TEST_F(XfadeWinLive, WheelLooksActiveExactlyWhenABendWouldAct)
{
    Globals::FadeAcc = 0;
    Globals::SmoothFades = true;
    Globals::ExtFade = 1.05;
    AddTone(440.0, 30);
    AddTone(880.0, 30);
    XfadeWin* mixer = PlayFirst();
    mixer->Refresh();
    EXPECT_TRUE(WheelShows(mixer, true));

    Select(1);
    mixer->Refresh();
    EXPECT_TRUE(WheelShows(mixer, false));
    EXPECT_FALSE(mixer->PitchCanvas_MouseDown(20, 5));
    Select(0);
    mixer->Refresh();
    EXPECT_TRUE(WheelShows(mixer, true));

    window->KnappPause_MouseDown(0, 0);
    clock.Advance(300);
    EXPECT_TRUE(WheelShows(mixer, false));
    mixer->Refresh();
    EXPECT_TRUE(WheelShows(mixer, false));
    window->KnappPause_MouseDown(0, 0);
    clock.Advance(300);
    EXPECT_TRUE(WheelShows(mixer, true));

    window->UserStopPlaying();
    clock.Advance(300);
    ASSERT_TRUE(window->Playing); // the stop fade still sounds
    mixer->Refresh();
    EXPECT_TRUE(WheelShows(mixer, false));
    EXPECT_FALSE(mixer->PitchCanvas_MouseDown(20, 5));
    clock.Advance(10000);
    ASSERT_FALSE(window->Playing);
    mixer->Refresh();
    EXPECT_TRUE(WheelShows(mixer, false));
}

// A stop without a fade (coarse fade resolution) leaves the wheel inactive too, though the
// mixer may repaint while the stop is still under way.
TEST_F(XfadeWinLive, WheelLooksInactiveAfterAStopWithoutFade)
{
    Globals::FadeAcc = 2;
    AddTone(440.0, 30);
    AddTone(880.0, 30);
    XfadeWin* mixer = PlayFirst();
    mixer->Refresh();
    EXPECT_TRUE(WheelShows(mixer, true));
    // Shown on the screen, the mixer repaints at once when the stop hides its trim-start
    // button, while the song still counts as playing.
    QApplication::processEvents();
    ASSERT_FALSE(mixer->ts->Visible());
    window->UserStopPlaying();
    ASSERT_FALSE(window->Playing);
    EXPECT_TRUE(WheelShows(mixer, false));
    clock.Advance(300);
    EXPECT_TRUE(WheelShows(mixer, false));
    mixer->Refresh();
    EXPECT_TRUE(WheelShows(mixer, false));
}

} // namespace
