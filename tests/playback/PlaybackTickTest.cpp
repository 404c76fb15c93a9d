#include "support/PlaybackRig.h"

#include "media/Movie.h"
#include "state/Globals.h"
#include "support/VideoFixtures.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

namespace {

constexpr double kA = 440.0;  // first song
constexpr double kB = 1000.0; // second song
constexpr double kC = 1760.0; // third song
constexpr double kUnity = 0.5 * 200.0 / 256.0; // tone amplitude 0.5 at movie volume 200

TEST(PlaybackTick, SongPlaysOnPlayerOneAtItsVolumeAndEndsThePlaylist)
{
    PlaybackRig rig;
    Globals::FadeAcc = 2;
    rig.AddTone(kA, 3);
    rig.Play(0);
    EXPECT_TRUE(rig.Playing);
    EXPECT_EQ(Globals::CurrentPlayer, 1);
    EXPECT_TRUE(Globals::p1Status);
    EXPECT_EQ(rig.Volume(1), 200);
    EXPECT_EQ(rig.counter.Mode(), Timer::ModeMultiple);
    EXPECT_EQ(rig.counter.Period(), 1000);
    EXPECT_EQ(rig.LastName(), QStringLiteral("Tone 440"));
    EXPECT_EQ(rig.list.Cell(0, 1), QStringLiteral("\u25CA"));

    rig.Advance(2000);
    EXPECT_NEAR(rig.Amplitude(kA, 0.5, 1.5), kUnity, 0.01);
    rig.Advance(2000); // the end of the media, then the tick that sees it
    EXPECT_FALSE(rig.Playing);
    EXPECT_EQ(rig.counter.Mode(), Timer::ModeOff);
    EXPECT_FALSE(rig.player1.Movie());
    EXPECT_EQ(rig.LastName(), QStringLiteral("Playlist: <no name>"));
    EXPECT_EQ(rig.err.Mode(), Timer::ModeSingle);
}

// The worked timeline: A (10 s, fade-out 6, overlap 4) into B (fade-in 3), ticks of 1 s.
TEST(PlaybackTick, CrossfadeFollowsTheFadeTimeline)
{
    PlaybackRig rig;
    Globals::FadeAcc = 2;
    PlaybackRig::Entry a;
    a.fadeOut = 6;
    a.xfade = 4.0;
    PlaybackRig::Entry b;
    b.fadeIn = 3;
    rig.AddTone(kA, 10, a);
    rig.AddTone(kB, 8, b);
    rig.Play(0);

    struct Step {
        int second;
        int volumeA;
        int volumeB; // -1: no movie on player 2
    };
    const Step steps[] = {
        { 3, 200, -1 },
        { 4, 200, -1 }, // A's fade-out starts
        { 5, 166, -1 },
        { 6, 133, 1 },  // the crossfade starts: B on player 2 at volume 1
        { 7, 99, 66 },
        { 8, 66, 133 },
        { 9, 33, 200 },
    };
    int now = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.second);
        rig.Advance((step.second - now) * 1000);
        now = step.second;
        EXPECT_EQ(rig.Volume(1), step.volumeA);
        EXPECT_EQ(rig.Volume(2), step.volumeB);
    }
    EXPECT_TRUE(Globals::p1Status && Globals::p2Status);
    EXPECT_EQ(Globals::CurrentSong, 1);
    EXPECT_EQ(Globals::CurrentPlayer, 2);
    rig.Advance(1500);
    EXPECT_FALSE(Globals::p1Status); // A ended on its own
    EXPECT_TRUE(Globals::p2Status);
    EXPECT_TRUE(rig.Playing);

    // Both songs sound together for the length of the overlap, then B alone.
    EXPECT_GT(rig.Amplitude(kA, 6.2, 6.9), 0.05);
    EXPECT_GT(rig.Amplitude(kB, 6.2, 6.9), 0.0005);
    EXPECT_GT(rig.Amplitude(kA, 9.2, 9.9), 0.02);
    EXPECT_GT(rig.Amplitude(kB, 9.2, 9.9), 0.3);
    EXPECT_LT(rig.Amplitude(kA, 10.1, 10.4), 0.001);
    EXPECT_LT(rig.Amplitude(kB, 5.0, 5.9), 0.001);
}

// Fade-in 5 at 1000 ms ticks rises 40 a tick; at 250 ms ticks 10 a tick.
TEST(PlaybackTick, FadeInRamps)
{
    struct Case {
        int fadeAcc;
        int tickMs;
        std::vector<int> volumes;
    };
    const Case cases[] = {
        { 2, 1000, { 40, 80, 120, 160, 200, 200 } },
        { 0, 250, { 10, 20, 30, 40, 50 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fadeAcc);
        PlaybackRig rig;
        Globals::FadeAcc = c.fadeAcc;
        PlaybackRig::Entry e;
        e.fadeIn = 5;
        rig.AddTone(kA, 30, e);
        rig.Play(0);
        EXPECT_EQ(rig.Volume(1), 1);
        for (int volume : c.volumes) {
            rig.Advance(c.tickMs);
            EXPECT_EQ(rig.Volume(1), volume);
        }
        if (c.fadeAcc == 0) {
            rig.Advance(15 * 250);
            EXPECT_EQ(rig.Volume(1), 200); // the 20th tick reaches the target
            EXPECT_EQ(rig.FadeInEngine, 0);
        }
    }
}

// Fade-out 5 at 1000 ms ticks: 200, 160, 120, 80, 40 from 5 to 1 seconds before the end.
TEST(PlaybackTick, FadeOutRampsToTheEnd)
{
    PlaybackRig rig;
    Globals::FadeAcc = 2;
    PlaybackRig::Entry e;
    e.fadeOut = 5;
    rig.AddTone(kA, 8, e);
    rig.Play(0);
    rig.Advance(2000);
    EXPECT_EQ(rig.Volume(1), 200);
    const int expected[] = { 200, 160, 120, 80, 40 };
    for (int volume : expected) {
        rig.Advance(1000);
        EXPECT_EQ(rig.Volume(1), volume);
    }
    EXPECT_EQ(rig.FadeOutEngine, 1);
    rig.Advance(2500);
    EXPECT_FALSE(rig.Playing);
    EXPECT_LT(rig.Amplitude(kA, 7.2, 7.9), 0.5 * 40.0 / 256.0 + 0.01);
}

// A negative overlap is that much silence, counted down in the name line, then the next song.
TEST(PlaybackTick, NegativeOverlapIsSilenceThenTheNextSong)
{
    PlaybackRig rig;
    Globals::FadeAcc = 2;
    PlaybackRig::Entry a;
    a.xfade = -2.0;
    rig.AddTone(kA, 3, a);
    rig.AddTone(kB, 5);
    rig.Play(0);
    rig.Advance(3000); // A ends at 3.0; the next tick sees it and starts the pause
    rig.Advance(1000);
    EXPECT_EQ(rig.wait.Mode(), Timer::ModeMultiple);
    EXPECT_EQ(rig.counter.Mode(), Timer::ModeOff);
    EXPECT_EQ(rig.LastName(), QStringLiteral(">> Countdown to playback: 02"));
    rig.Advance(1000);
    EXPECT_EQ(rig.LastName(), QStringLiteral(">> Countdown to playback: 01"));
    EXPECT_EQ(Globals::CurrentSong, 0);
    rig.Advance(1000);
    EXPECT_EQ(Globals::CurrentSong, 1);
    EXPECT_TRUE(rig.names.contains(QStringLiteral(">> Countdown to playback: 00")));
    EXPECT_EQ(rig.wait.Mode(), Timer::ModeOff);
    EXPECT_EQ(rig.counter.Mode(), Timer::ModeMultiple);
    EXPECT_EQ(rig.Wait, 0);
    rig.Advance(1000);
    EXPECT_LT(rig.Amplitude(kA, 3.1, 5.9), 0.001);
    EXPECT_LT(rig.Amplitude(kB, 3.1, 5.9), 0.001);
    EXPECT_NEAR(rig.Amplitude(kB, 6.1, 6.9), kUnity, 0.01);
}

// A pause of a fraction of a second ends with the first count that reaches or passes it.
TEST(PlaybackTick, FractionalPauseEndsAfterTheNextWholeSecond)
{
    PlaybackRig rig;
    Globals::FadeAcc = 2;
    PlaybackRig::Entry a;
    a.xfade = -1.5;
    rig.AddTone(kA, 2, a);
    rig.AddTone(kB, 5);
    rig.Play(0);
    rig.Advance(3000);
    EXPECT_EQ(rig.LastName(), QStringLiteral(">> Countdown to playback: 01.5"));
    rig.Advance(1000);
    EXPECT_EQ(Globals::CurrentSong, 0);
    EXPECT_EQ(rig.LastName(), QStringLiteral(">> Countdown to playback: 00.5"));
    rig.Advance(1000);
    EXPECT_EQ(Globals::CurrentSong, 1);
    EXPECT_TRUE(Globals::p2Status);
    EXPECT_EQ(rig.wait.Mode(), Timer::ModeOff);
}

// Trim start and trim end: the song plays from its trim start and the next one starts at its
// trim end; at the end of the list a trim end ends playback.
TEST(PlaybackTick, TrimStartAndTrimEnd)
{
    PlaybackRig rig;
    Globals::FadeAcc = 2;
    PlaybackRig::Entry a;
    a.trimStart = 2;
    a.trimEnd = 5;
    rig.AddTone(kA, 10, a);
    PlaybackRig::Entry b;
    b.trimEnd = 2;
    rig.AddTone(kB, 6, b);
    rig.Play(0);
    EXPECT_DOUBLE_EQ(rig.player1.Position(), 2.0);
    rig.Advance(3000); // position 5: the trim end
    EXPECT_EQ(Globals::CurrentSong, 1);
    EXPECT_EQ(Globals::CurrentPlayer, 2);
    EXPECT_EQ(rig.timer1.Mode(), Timer::ModeSingle);
    rig.Advance(500);
    EXPECT_EQ(rig.calls.count(QStringLiteral("SetNextKey 1")), 1); // Timer1 redrew the buttons
    EXPECT_LT(rig.Amplitude(kA, 3.2, 3.5), 0.001);
    EXPECT_NEAR(rig.Amplitude(kB, 3.1, 3.5), kUnity, 0.01);
    // The last row reaches its trim end with nothing to follow: playback stops instead of
    // starting row 0 again.
    rig.Advance(1500);
    EXPECT_FALSE(rig.Playing);
    EXPECT_EQ(Globals::CurrentSong, 1);
    EXPECT_FALSE(Globals::p1Status || Globals::p2Status);
    EXPECT_LT(rig.Amplitude(kA, 5.2, 5.5) + rig.Amplitude(kB, 5.2, 5.5), 0.001);
}

// A song trimmed to end at 5 s is heard to 5 s, not to the next tick, when the position and
// the ticks are out of step (a rate, a pause); the tick that sees the trim end then moves on
// as before: the next song at once, or the pause before it.
TEST(PlaybackTick, TrimEndIsHeardToItsSecondWhateverTheTicksPhase)
{
    struct Case {
        const char* what;
        int pitch;
        double xfade;
        int pauseAtMs;  // 0: none; a pause of 500 ms there
        double end;     // when A's trim end is reached (clock seconds)
        double next;    // when B starts
    };
    const Case cases[] = {
        { "rate 1.2", 120, 0.0, 0, 5.0 / 1.2, 5.0 },
        { "after a pause", 100, 0.0, 1500, 5.5, 6.0 },
        { "rate 1.2 into a pause of 1 s", 120, -1.0, 0, 5.0 / 1.2, 6.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaybackRig rig;
        Globals::FadeAcc = 2;
        PlaybackRig::Entry a;
        a.trimEnd = 5;
        a.xfade = c.xfade;
        rig.AddTone(kA, 10, a);
        Globals::xPitch[1] = c.pitch;
        rig.AddTone(kB, 10);
        rig.Play(0);
        if (c.pauseAtMs > 0) {
            rig.Advance(c.pauseAtMs);
            rig.engine->KnappPause_MouseDown(0, 0);
            rig.Advance(500);
            rig.engine->KnappPause_MouseDown(0, 0);
            ASSERT_FALSE(rig.PauseMode);
        }
        rig.Advance(8000 - c.pauseAtMs);
        const double heard = kA * c.pitch / 100.0;
        EXPECT_NEAR(rig.Amplitude(heard, c.end - 0.2, c.end - 0.01), kUnity, 0.01);
        EXPECT_LT(rig.Amplitude(heard, c.end + 0.001, c.end + 0.5), 0.001) << "A goes on past its trim end";
        EXPECT_LT(rig.Amplitude(kB, c.next - 0.25, c.next - 0.01), 0.001);
        EXPECT_NEAR(rig.Amplitude(kB, c.next + 0.01, c.next + 0.5), kUnity, 0.01) << "B starts late or early";
        EXPECT_EQ(Globals::CurrentSong, 1);
    }

    // A trim end just set from the mixer lies behind the position: the song plays on.
    PlaybackRig rig;
    Globals::FadeAcc = 2;
    rig.AddTone(kA, 10);
    rig.AddTone(kB, 10);
    rig.Play(0);
    rig.Advance(3500);
    Globals::TrimEnd[1] = 3;
    rig.justclicked = 3;
    rig.Advance(2000);
    EXPECT_EQ(Globals::CurrentSong, 0);
    EXPECT_NEAR(rig.Amplitude(kA, 4.5, 5.5), kUnity, 0.01);
}

// A song that reaches a trim end with a pause after it while the song before it still plays
// out their overlap falls silent there, not only the song before: the pause is silence.
TEST(PlaybackTick, TrimEndWithAPauseInsideAnOverlapIsSilence)
{
    PlaybackRig rig;
    Globals::FadeAcc = 2;
    PlaybackRig::Entry a;
    a.xfade = 2.0;
    rig.AddTone(kA, 6, a);
    PlaybackRig::Entry b;
    b.trimEnd = 1;
    b.xfade = -2.0;
    rig.AddTone(kB, 4, b);
    rig.AddTone(kC, 5);
    rig.Play(0);
    rig.Advance(4000); // A has 2 s left: B comes in on the other player
    EXPECT_EQ(Globals::CurrentSong, 1);
    rig.Advance(5000); // B's trim end at 5 s, a pause of 2 s, then C
    EXPECT_LT(rig.Amplitude(kB, 5.2, 7.0), 0.001);
    EXPECT_LT(rig.Amplitude(kA, 5.2, 7.0), 0.001);
    EXPECT_EQ(Globals::CurrentSong, 2);
    EXPECT_NEAR(rig.Amplitude(kC, 8.2, 8.9), kUnity, 0.01);
}

// A song trimmed to end before its length overlaps the next one up to its trim end and is
// silent from there, while the next one plays on; at a faster rate it reaches the trim end
// sooner. No fade-out hides what it would play past the trim end.
TEST(PlaybackTick, OutgoingSongOfAnOverlapIsCutAtItsTrimEnd)
{
    struct Case {
        const char* what;
        int pitch;
        double trimEndAt; // clock seconds
        double nextAt;    // when B comes in
    };
    const Case cases[] = {
        { "rate 1", 100, 6.0, 3.0 },
        { "rate 1.5", 150, 4.0, 2.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaybackRig rig;
        Globals::FadeAcc = 2;
        PlaybackRig::Entry a;
        a.trimEnd = 6;
        a.xfade = 3.0;
        rig.AddTone(kA, 10, a);
        Globals::xPitch[1] = c.pitch;
        rig.AddTone(kB, 10);
        rig.Play(0);
        rig.Advance(9000);
        const double heard = kA * c.pitch / 100.0;
        EXPECT_NEAR(rig.Amplitude(kB, c.nextAt + 0.1, c.trimEndAt + 2.0), kUnity, 0.01) << "B does not come in";
        EXPECT_NEAR(rig.Amplitude(heard, c.trimEndAt - 0.5, c.trimEndAt - 0.01), kUnity, 0.01) << "A ends before its trim end";
        EXPECT_LT(rig.Amplitude(heard, c.trimEndAt + 0.001, c.trimEndAt + 2.0), 0.001) << "A plays on past its trim end";
        EXPECT_FALSE(Globals::p1Status);
        EXPECT_EQ(Globals::CurrentSong, 1);
    }
}

// The overlap starts when the remaining time reaches it; a trimmed song starts it at the
// second in which its trim end less its overlap falls.
TEST(PlaybackTick, OverlapStartsWhenTheRemainingTimeReachesIt)
{
    struct Case {
        const char* name;
        int fadeAcc;
        double xfade;
        int trimEnd;
        int startMs; // when B starts
    };
    const Case cases[] = {
        { "whole seconds", 2, 3.0, -1, 7000 },
        { "quarter seconds", 0, 2.25, -1, 7750 },
        { "trimmed", 2, 2.0, 8, 6000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackRig rig;
        Globals::FadeAcc = c.fadeAcc;
        PlaybackRig::Entry a;
        a.xfade = c.xfade;
        a.trimEnd = c.trimEnd;
        rig.AddTone(kA, 10, a);
        rig.AddTone(kB, 10);
        rig.Play(0);
        rig.Advance(c.startMs - 1);
        EXPECT_EQ(Globals::CurrentSong, 0);
        rig.Advance(1);
        EXPECT_EQ(Globals::CurrentSong, 1);
        EXPECT_TRUE(Globals::p1Status && Globals::p2Status);
        EXPECT_EQ(rig.timer1.Mode(), Timer::ModeSingle);
        if (c.trimEnd > 0) {
            // The trimmed outgoing song is cut at its trim end... once the new song passes
            // the old one's overlap.
            rig.Advance(3500);
            EXPECT_FALSE(Globals::p1Status);
            EXPECT_LT(rig.Amplitude(kA, 9.2, 9.5), 0.001);
        }
    }
}

// The stop fades of the tables: a skip fade halves each tick; a user stop divides by ExtFade
// every 150 ms and then stops playback.
TEST(PlaybackTick, StopFadesFollowTheirTables)
{
    struct Case {
        const char* name;
        int fadeAcc;
        bool user;
        double extFade;
        std::vector<int> volumes; // of the faded player, tick by tick
    };
    const Case cases[] = {
        { "skip, 250 ms", 0, false, 2.0, { 100, 50, 25, 12, 6, 3, 0 } },
        { "skip, 500 ms", 1, false, 2.0, { 100, 50, 25, 12 } },
        { "user, short", 0, true, 2.0, { 100, 50, 25, 12, 6, 3, 0 } },
        { "user, medium", 1, true, 1.2, { 166, 138, 115, 95, 79, 65, 54, 45, 37, 30, 25, 20, 16, 13, 10, 8, 6, 5, 4, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackRig rig;
        Globals::FadeAcc = c.fadeAcc;
        Globals::SmoothFades = true;
        Globals::ExtFade = c.extFade;
        rig.AddTone(kA, 30);
        rig.AddTone(kB, 30);
        rig.Play(0);
        rig.Advance(1000);
        const std::shared_ptr<Movie> faded = rig.player1.Movie();
        if (c.user) {
            rig.UserStop = true;
            rig.engine->StopPlaying();
            EXPECT_EQ(rig.Fading, 99);
            EXPECT_EQ(rig.counter.Period(), 150);
        } else {
            rig.engine->GotoNext();
            EXPECT_EQ(Globals::CurrentPlayer, 2);
            EXPECT_EQ(rig.Volume(2), 200);
        }
        const int period = rig.counter.Period();
        std::vector<int> seen;
        while (seen.size() < c.volumes.size()) {
            rig.Advance(period);
            seen.push_back(faded->Volume());
        }
        EXPECT_EQ(seen, c.volumes);
        rig.Advance(period);
        EXPECT_FALSE(rig.player1.Movie()); // the faded player stopped and let its movie go
        EXPECT_FALSE(Globals::p1Status);
        if (c.user) {
            EXPECT_FALSE(rig.Playing);
            EXPECT_EQ(rig.counter.Mode(), Timer::ModeOff);
            EXPECT_EQ(rig.LastName(), QStringLiteral("Playlist: <no name>"));
            EXPECT_EQ(rig.names.contains(QStringLiteral(">> Fading out current song...")), c.extFade != 2.0);
        } else {
            EXPECT_TRUE(rig.Playing);
            EXPECT_TRUE(Globals::p2Status);
            EXPECT_EQ(rig.Volume(2), 200);
        }
    }
}

// A user stop during an overlap fades the outgoing song along with the current one: nothing
// sounds on at full volume until the stop cuts it.
TEST(PlaybackTick, UserStopFadeTakesTheOverlappingSongAlong)
{
    PlaybackRig rig;
    Globals::FadeAcc = 0;
    Globals::SmoothFades = true;
    Globals::ExtFade = 1.2;
    PlaybackRig::Entry a;
    a.xfade = 10.0;
    rig.AddTone(kA, 12, a);
    rig.AddTone(kB, 20);
    rig.Play(0);
    rig.Advance(3000); // B started at 2 s beside A
    ASSERT_TRUE(Globals::p1Status && Globals::p2Status);
    rig.UserStop = true;
    rig.engine->StopPlaying();
    ASSERT_EQ(rig.Fading, 99);
    int ticks = 0;
    while (rig.Playing && ticks < 40) {
        rig.Advance(150);
        ++ticks;
        if (rig.Playing) {
            SCOPED_TRACE(ticks);
            EXPECT_EQ(rig.Volume(1), rig.FadeVolume); // A follows B's fade
            EXPECT_EQ(rig.Volume(2), rig.FadeVolume);
        }
    }
    EXPECT_EQ(ticks, 20);
    EXPECT_FALSE(rig.Playing);
    const double end = 3.0 + ticks * 0.15;
    EXPECT_LT(rig.Amplitude(kA, end - 0.3, end - 0.05), 0.02); // faded, not cut at full volume
    EXPECT_LT(rig.Amplitude(kA, end + 0.05, end + 0.5), 0.001);
}

// Next during a user stop fade turns it into a skip fade that goes on from the level reached:
// the faded song never comes back louder.
TEST(PlaybackTick, NextDuringAUserStopFadeGoesOnFromTheFadedLevel)
{
    PlaybackRig rig;
    Globals::FadeAcc = 0;
    Globals::SmoothFades = true;
    Globals::ExtFade = 1.05;
    rig.AddTone(kA, 30);
    rig.AddTone(kB, 30);
    rig.Play(0);
    rig.Advance(1000);
    rig.UserStop = true;
    rig.engine->StopPlaying();
    rig.Advance(30 * 150);
    const int reached = rig.Volume(1);
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, 100);
    rig.engine->GotoNext();
    EXPECT_EQ(Globals::CurrentPlayer, 2);
    int last = reached;
    for (int tick = 0; tick < 8 && rig.player1.Movie(); ++tick) {
        rig.Advance(250);
        if (rig.player1.Movie()) {
            EXPECT_LT(rig.Volume(1), last);
            last = rig.Volume(1);
        }
    }
    EXPECT_FALSE(rig.player1.Movie());
    EXPECT_TRUE(rig.Playing);
    EXPECT_EQ(rig.Volume(2), 200);
}

// A skip with fades off, while the fade of an earlier skip is still under way, stops that
// fade with its song: the song started now sounds at its own level, whichever player it gets.
TEST(PlaybackTick, SkipWithoutFadesEndsTheEarlierSkipFade)
{
    PlaybackRig rig;
    Globals::FadeAcc = 0;
    Globals::SmoothFades = true;
    rig.AddTone(kA, 30);
    rig.AddTone(kB, 30);
    rig.AddTone(kC, 30);
    rig.Play(0);
    rig.Advance(1000);
    rig.engine->GotoNext(); // A fades out on player 1 beside B
    ASSERT_GT(rig.Fading, 0);
    Globals::SmoothFades = false;
    rig.engine->GotoNext();
    const int player = Globals::CurrentPlayer;
    rig.Advance(2000);
    EXPECT_EQ(Globals::CurrentSong, 2);
    EXPECT_EQ(rig.Volume(player), 200);
    EXPECT_NEAR(rig.Amplitude(kC, 2.5, 3.0), kUnity, 0.05);
    EXPECT_LT(rig.Amplitude(kA, 2.5, 3.0), 0.001);
    EXPECT_LT(rig.Amplitude(kB, 2.5, 3.0), 0.001);
}

// Next pressed after a song has ended, before the tick has moved on, has nothing to fade: the
// song it starts fades in and out as its entry says.
TEST(PlaybackTick, SkipAfterTheSongEndedLeavesTheNextSongsFadesAlone)
{
    PlaybackRig rig;
    Globals::FadeAcc = 1;
    Globals::SmoothFades = true;
    rig.AddTone(kA, 3);
    PlaybackRig::Entry b;
    b.fadeIn = 1;
    b.fadeOut = 2;
    rig.AddTone(kB, 4, b);
    rig.AddTone(kC, 10);
    rig.Play(0);
    rig.Advance(3300);
    ASSERT_TRUE(rig.Stopped && rig.Playing && !rig.player1.IsPlaying());
    rig.engine->GotoNext();
    ASSERT_EQ(Globals::CurrentSong, 1);
    const int player = Globals::CurrentPlayer;
    rig.Advance(3000);
    EXPECT_EQ(rig.Fading, 0);
    ASSERT_EQ(Globals::CurrentSong, 1);
    EXPECT_GE(rig.Volume(player), 50); // halfway through its fade-out
    EXPECT_LE(rig.Volume(player), 150);
    EXPECT_LT(rig.Amplitude(kB, 6.2, 6.3), 0.8 * kUnity);
}

// A failure inside a tick ends that tick only.
TEST(PlaybackTick, AFailureEndsOnlyThatTick)
{
    PlaybackRig rig;
    Globals::FadeAcc = 2;
    rig.AddTone(kA, 5);
    rig.Play(0);
    Globals::CurrentSong = 20000; // no such element: the tick's first array access throws
    EXPECT_NO_THROW(rig.Advance(1000));
    EXPECT_EQ(rig.counter.Mode(), Timer::ModeMultiple);
    Globals::CurrentSong = 0;
    rig.Advance(1000);
    EXPECT_TRUE(rig.Playing);
}

// The song's tag information rotates through the name line in its first eleven seconds, each
// text once, at either tick period; the type text's letter case does not matter.
TEST(PlaybackTick, RotatingSongInformation)
{
    const struct {
        int fadeAcc;
        const char* type;
    } cases[] = { { 2, "MP3" }, { 0, "MP3" }, { 2, "mp3" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.fadeAcc);
        PlaybackRig rig;
        Globals::FadeAcc = c.fadeAcc;
        Globals::AutoID3 = true;
        PlaybackRig::Entry e;
        e.type = QString::fromLatin1(c.type);
        e.trimEnd = 15;
        rig.AddTone(kA, 20, e);
        Globals::bitrate[1] = -192;
        rig.list.SetCell(0, 3, QStringLiteral("Artist"));
        rig.list.SetCell(0, 4, QStringLiteral("Title"));
        rig.list.SetCell(0, 5, QStringLiteral("Album"));
        rig.Play(0);
        rig.names.clear();
        rig.Advance(12000);
        const QStringList expected {
            QStringLiteral("ID3 SONG: Title"),
            QStringLiteral("ID3 ARTIST: Artist"),
            QStringLiteral("ID3 ALBUM: Album"),
            QStringLiteral("MP3-format: 192 kbps (Joint stereo)"),
            QStringLiteral("Length of song: 00:00:20 (trimmed)"),
            QStringLiteral("Tone 440"),
        };
        EXPECT_EQ(rig.names, expected);
        EXPECT_EQ(rig.CurName, QStringLiteral("Tone 440"));
    }
}

// The movie controller's commands, carried out by the tick while a clip plays.
TEST(PlaybackTick, MovieControllerCommands)
{
    PlaybackRig rig;
    Globals::FadeAcc = 2;
    VideoFixtures::Clip spec;
    spec.secondsEach = 12.0;
    ASSERT_GE(rig.AddClip(spec, 12), 0);
    rig.AddTone(kB, 5);
    rig.Play(0);
    Globals::MControlUp = true;
    Globals::newvpp = 7;
    rig.Advance(1000);
    EXPECT_EQ(Globals::newvpp, -1);
    EXPECT_EQ(rig.followedSeconds, 7);
    EXPECT_EQ(rig.followedText, QStringLiteral("00:00:07"));
    EXPECT_EQ(Globals::vpp, 7);

    Globals::newvpp = -6; // resume while playing: left pending
    rig.Advance(1000);
    EXPECT_EQ(Globals::newvpp, -6);

    Globals::newvpp = -3;
    rig.Advance(1000);
    EXPECT_TRUE(rig.PauseMode);
    EXPECT_EQ(rig.lamp, QColor(0, 127, 0));
    EXPECT_FALSE(rig.video.IsPlaying());
    EXPECT_EQ(rig.counter.Mode(), Timer::ModeOff);
    rig.Advance(250);
    EXPECT_EQ(rig.lamp, QColor(0, 255, 0)); // the pause timer blinks the controller's lamp

    Globals::newvpp = -6;
    rig.Advance(250);
    EXPECT_FALSE(rig.PauseMode);
    EXPECT_TRUE(rig.video.IsPlaying());
    EXPECT_EQ(rig.counter.Mode(), Timer::ModeMultiple);

    Globals::newvpp = -2;
    rig.Advance(1000);
    EXPECT_FALSE(rig.Playing);
    EXPECT_EQ(Globals::newvpp, -1); // a stop leaves no command pending
    EXPECT_TRUE(rig.calls.contains(QStringLiteral("VideoWinCheck")));
}

// A trim end is the song's end in an overlap: a song trimmed to 12 s fades out and overlaps
// the next one exactly as a song of 12 s does, and is gone at its trim end.
TEST(PlaybackTick, TrimmedSongOverlapsAsASongOfThatLength)
{
    std::vector<double> levels[2];
    for (int trimmed = 0; trimmed < 2; ++trimmed) {
        SCOPED_TRACE(trimmed ? "trimmed" : "whole");
        PlaybackRig rig;
        Globals::FadeAcc = 2;
        PlaybackRig::Entry a;
        a.xfade = 3.0;
        a.fadeOut = 3;
        a.trimEnd = trimmed ? 12 : -1;
        rig.AddTone(kA, trimmed ? 20 : 12, a);
        rig.AddTone(kB, 20);
        rig.Play(0);
        rig.Advance(16000);
        for (double t = 8.0; t < 15.0; t += 0.25)
            levels[trimmed].push_back(rig.Amplitude(kA, t, t + 0.25) / kUnity);
        EXPECT_NEAR(rig.Amplitude(kA, 9.5, 10.0), kUnity, 0.01);        // full before the fade
        EXPECT_NEAR(rig.Amplitude(kA, 11.25, 12.0), kUnity / 3.0, 0.01); // its last step
        EXPECT_LT(rig.Amplitude(kA, 12.0, 15.0), 0.001);                 // gone at its end
        EXPECT_NEAR(rig.Amplitude(kB, 9.25, 15.0), kUnity, 0.01);        // B from 3 s before
        EXPECT_FALSE(Globals::p1Status);
    }
    ASSERT_EQ(levels[0].size(), levels[1].size());
    for (size_t i = 0; i < levels[0].size(); ++i)
        EXPECT_NEAR(levels[1][i], levels[0][i], 0.01) << "at " << 8.0 + 0.25 * i << " s";
}

// A fade-in starts once per song: a slow rate that holds the song in its first seconds after
// its fade-in has ended does not pull its volume down again.
TEST(PlaybackTick, SlowRateDoesNotRestartTheFadeIn)
{
    PlaybackRig rig;
    Globals::FadeAcc = 2;
    PlaybackRig::Entry a;
    a.fadeIn = 2;
    rig.AddTone(kC, 20, a);
    rig.Play(0);
    rig.Advance(1200);
    EXPECT_EQ(rig.Volume(1), 100); // the fade-in's first step
    rig.player1.SetRate(0.2);      // a temporary rate: the song stays below 2 s for 4 more s
    const double slowed = kC * 0.2;
    for (int second = 2; second <= 6; ++second) {
        SCOPED_TRACE(second);
        rig.Advance(1000);
        EXPECT_EQ(rig.Volume(1), 200);
        EXPECT_NEAR(rig.Amplitude(slowed, second + 0.02, second + 0.2), kUnity, 0.03);
    }
    EXPECT_NEAR(rig.Amplitude(slowed, 2.02, 6.2), kUnity, 0.01);
    EXPECT_LT(rig.player1.Position(), 2.3);
}

// A song whose file is cut short while it plays ends early, and the name line says which file
// could not be read further: after the next song has started, at the end of the list, or at
// once while the next song already sounds beside it. Then the line returns as after any
// passing message.
TEST(PlaybackTick, ASongWhoseFileIsCutShortIsTold)
{
    struct Case {
        const char* name;
        bool next;       // a second song follows
        double xfade;    // A's overlap into it
        int cutAtMs;
    };
    const Case cases[] = {
        { "next song follows", true, 0.0, 1000 },
        { "end of the list", false, 0.0, 1000 },
        { "during the overlap", true, 3.0, 5500 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackRig rig;
        Globals::FadeAcc = 2;
        PlaybackRig::Entry a;
        a.xfade = c.xfade;
        rig.AddTone(kA, 8, a);
        if (c.next)
            rig.AddTone(kB, 8);
        const auto fileName = [](const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); };
        const QString path = Globals::SongPath[1];
        const QString told = QStringLiteral(">> Could not read further: ") + fileName(path);
        // The name line after the message time-out: the playing file's name, or the list's.
        const QString back = c.next ? fileName(Globals::SongPath[2]) : QStringLiteral("Playlist: <no name>");
        rig.Play(0);
        rig.Advance(c.cutAtMs);
        // To its first second and a half.
        ASSERT_TRUE(QFile::resize(path, QFile(path).size() * 3 / 16));
        rig.Advance(1500);
        EXPECT_EQ(rig.LastName(), told);
        EXPECT_EQ(rig.names.count(told), 1);
        EXPECT_EQ(rig.Playing, c.next);
        EXPECT_EQ(Globals::CurrentSong, c.next ? 1 : 0);
        rig.Advance(3000);
        EXPECT_EQ(rig.LastName(), back);
        if (c.next) {
            const double now = rig.clock.NowMs() / 1000.0;
            EXPECT_NEAR(rig.Amplitude(kB, now - 1.0, now), kUnity, 0.01);
        }
    }
}

} // namespace
