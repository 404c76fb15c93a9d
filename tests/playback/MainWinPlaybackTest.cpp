// The playback engine driven through the main window: its players, timers and properties.
#include "support/ToneFixtures.h"

#include "framework/Clock.h"
#include "framework/ListBox.h"
#include "framework/ManualClock.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "media/AudioEngine.h"
#include "media/Movie.h"
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "state/TimeText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainWinPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::ResetAll();
        window = std::make_unique<MainWin>();
        window->Curvolume = 200.0;
        Globals::CurrentPlayer = 2;
        Globals::FadeAcc = 2;
        Globals::ExtFade = 2.0;
    }

    void TearDown() override
    {
        window.reset();
        Globals::ResetAll();
    }

    void AddTone(double frequency, int seconds, double xfade = 0.0)
    {
        const QString path = tones.Write(ToneFormat::Wav, frequency, seconds);
        const QString name = QStringLiteral("Tone %1").arg(frequency);
        ASSERT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(name, path, QStringLiteral("MISC"), seconds, 0)));
        Globals::Xfade[Globals::NrOfSongs] = xfade;
        window->PlayListBox->AddRow(QStringList { name, QString(), Globals::TimeCnv(seconds), QString(),
            QString(), QString(), QString() });
    }

    ManualClock clock;
    ClockScope scope { clock };
    OfflineAudioScope audio { clock };
    ToneFixtures tones;
    std::unique_ptr<MainWin> window;
};

TEST_F(MainWinPlaybackTest, PlaysCrossfadesAndEndsThroughTheWindowsPlayersAndTimers)
{
    AddTone(440.0, 6, 2.0);
    AddTone(1000.0, 3);
    Globals::CurrentSong = 0;
    window->StartPlaying();
    EXPECT_TRUE(window->Playing);
    EXPECT_TRUE(window->mp3Player1->IsPlaying());
    EXPECT_EQ(window->mp3Player1->Movie()->Volume(), 200);
    EXPECT_EQ(window->CounterTimer->Mode(), Timer::ModeMultiple);

    clock.Advance(4000); // the overlap of 2 s starts at 4
    EXPECT_EQ(Globals::CurrentSong, 1);
    EXPECT_TRUE(window->mp3Player1->IsPlaying());
    EXPECT_TRUE(window->mp3Player2->IsPlaying());
    EXPECT_TRUE(Globals::p1Status && Globals::p2Status);

    EXPECT_TRUE(window->KnappPause_MouseDown(0, 0));
    EXPECT_TRUE(window->PauseMode);
    EXPECT_FALSE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
    clock.Advance(1000);
    window->KnappPause_MouseDown(0, 0);
    EXPECT_FALSE(window->PauseMode);
    EXPECT_TRUE(window->mp3Player2->IsPlaying());

    clock.Advance(5000); // both songs end; the list is over
    EXPECT_FALSE(window->Playing);
    EXPECT_FALSE(Globals::p1Status || Globals::p2Status);
    EXPECT_EQ(window->CounterTimer->Mode(), Timer::ModeOff);
}

} // namespace
