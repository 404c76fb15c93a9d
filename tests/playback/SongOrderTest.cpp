#include "support/PlaybackRig.h"

#include "support/VideoFixtures.h"

#include "state/Globals.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

const QString kPlayed = QStringLiteral("\u25CA");
constexpr double kPlayedTone = 440.0;
constexpr double kLastTone = 1000.0;

void Seed(PlaybackRig& rig, unsigned seed)
{
    auto generator = std::make_shared<std::mt19937>(seed);
    rig.engine->Random = [generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(*generator); };
}

// While stopped, Next and Previous only move the selection, wrapping at the ends.
TEST(SongOrder, NextAndPreviousWhileStoppedMoveTheSelection)
{
    struct Case {
        int rows;
        int selected;
        bool next;
        int expected;
    };
    const Case cases[] = {
        { 3, -1, true, 0 }, { 3, 0, true, 1 }, { 3, 2, true, 0 },
        { 3, -1, false, 2 }, { 3, 0, false, 2 }, { 3, 2, false, 1 },
        { 0, -1, true, -1 }, { 0, -1, false, -1 }, // an empty list selects nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.selected << (c.next ? " next" : " previous"));
        PlaybackRig rig;
        for (int i = 0; i < c.rows; ++i)
            rig.AddPath(QStringLiteral("/nowhere/%1.wav").arg(i), QStringLiteral("Row %1").arg(i), 5, QStringLiteral("MISC"));
        rig.list.SetListIndex(c.selected);
        if (c.next)
            rig.engine->GotoNext();
        else
            rig.engine->GotoPrevious();
        EXPECT_EQ(rig.list.ListIndex(), c.expected);
        EXPECT_FALSE(rig.Playing);
        EXPECT_EQ(Globals::CurrentSong, 0);
    }
}

// Previous within 4 seconds of the trim start goes back a row (from row 0 to the last);
// later it starts the same entry again.
TEST(SongOrder, PreviousFollowsTheFourSecondRule)
{
    struct Case {
        int row;
        int trimStart;
        int playMs;
        int expectedRow;
    };
    const Case cases[] = {
        { 1, 0, 3000, 0 },
        { 1, 0, 4000, 1 },  // exactly TrimStart + 4: the same entry again
        { 1, 2, 3000, 0 },  // position 5 < 2 + 4
        { 1, 2, 4000, 1 },  // position 6
        { 0, 0, 1000, 2 },  // row 0 goes to the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " trim " << c.trimStart << " at " << c.playMs);
        PlaybackRig rig;
        Globals::FadeAcc = 2;
        for (int i = 0; i < 3; ++i) {
            PlaybackRig::Entry e;
            e.trimStart = c.trimStart;
            rig.AddTone(500.0 + 100 * i, 20, e);
        }
        rig.Play(c.row);
        rig.Advance(c.playMs);
        rig.engine->GotoPrevious();
        EXPECT_EQ(Globals::CurrentSong, c.expectedRow);
        EXPECT_TRUE(rig.Playing);
        EXPECT_EQ(Globals::Direction, QString());
        EXPECT_TRUE(rig.calls.contains(QStringLiteral("SetPrevKey 2")));
        const MoviePlayer& current = Globals::CurrentPlayer == 1 ? rig.player1 : rig.player2;
        EXPECT_DOUBLE_EQ(current.Position(), c.trimStart);
    }
}

// Next past the last row starts row 0 whatever the loop setting; the end of the list is
// decided by CheckNextSong.
TEST(SongOrder, EndOfTheList)
{
    for (bool loop : { false, true }) {
        SCOPED_TRACE(loop);
        PlaybackRig rig;
        Globals::FadeAcc = 2;
        Globals::LoopPlay = loop;
        rig.AddTone(500.0, 3);
        rig.AddTone(600.0, 2);
        rig.Play(1);
        EXPECT_EQ(rig.engine->CheckNextSong(), loop ? QStringLiteral("Tone 500") : QStringLiteral("<None>"));
        rig.Advance(3000); // the last row ends by itself
        EXPECT_EQ(rig.Playing, loop);
        EXPECT_EQ(Globals::CurrentSong, loop ? 0 : 1);
        if (!loop) {
            rig.Advance(1500);
            EXPECT_EQ(rig.LastName(), QStringLiteral("Playlist: <no name>"));
        }
        rig.Play(1);
        rig.engine->GotoNext();
        EXPECT_EQ(Globals::CurrentSong, 0);
        EXPECT_TRUE(rig.Playing);
    }
}

// Random play with a seeded source: each row plays once per cycle; at the end of the cycle
// without looping playback stops and row 0 does not start.
TEST(SongOrder, RandomCycle)
{
    PlaybackRig rig;
    Seed(rig, 7);
    Globals::FadeAcc = 2;
    Globals::RandomPlay = true;
    for (int i = 0; i < 5; ++i)
        rig.AddTone(500.0 + 100 * i, 2);
    rig.Play(0);
    std::set<int> played { Globals::CurrentSong };
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(rig.Playing);
        EXPECT_NE(rig.engine->CheckNextSong(), QStringLiteral("<None>"));
        rig.Advance(3000);
        played.insert(Globals::CurrentSong);
    }
    EXPECT_EQ(played.size(), 5u);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(rig.list.Cell(row, 1), kPlayed);
    const int last = Globals::CurrentSong;
    EXPECT_EQ(rig.engine->CheckNextSong(), QStringLiteral("<None>"));
    rig.Advance(3000);
    EXPECT_FALSE(rig.Playing);
    EXPECT_EQ(Globals::CurrentSong, last);
    EXPECT_FALSE(rig.player1.IsPlaying() || rig.player2.IsPlaying());
}

// Next on the last song of a random cycle without looping, with "Fade-out on Stop/Skip": the
// song fades out on the running tick and then playback stops; nothing else starts.
TEST(SongOrder, NextAtTheEndOfARandomCycleFadesOutAndStops)
{
    for (bool smooth : { true, false }) {
        SCOPED_TRACE(smooth);
        PlaybackRig rig;
        Seed(rig, 3);
        Globals::FadeAcc = 0;
        Globals::ExtFade = 2.0;
        Globals::SmoothFades = smooth;
        Globals::RandomPlay = true;
        rig.AddTone(kPlayedTone, 30);
        rig.AddTone(kLastTone, 30);
        rig.list.SetCell(0, 1, kPlayed);
        rig.BypassRandom = true; // the user picks the last unplayed row
        rig.Play(1);
        ASSERT_EQ(Globals::NextRandom, -1);
        rig.Advance(2000);
        rig.engine->GotoNext();
        if (smooth) {
            EXPECT_TRUE(rig.Playing);
            EXPECT_GT(rig.Fading, 0);
            EXPECT_EQ(rig.counter.Mode(), Timer::ModeMultiple); // the tick runs the fade
        }
        rig.Advance(3000);
        EXPECT_FALSE(rig.Playing);
        EXPECT_EQ(rig.counter.Mode(), Timer::ModeOff);
        EXPECT_FALSE(Globals::p1Status || Globals::p2Status);
        EXPECT_EQ(rig.Volume(1), -1);
        EXPECT_EQ(rig.Volume(2), -1);
        EXPECT_EQ(rig.LastName(), QStringLiteral("Playlist: <no name>"));
        EXPECT_EQ(rig.list.ListIndex(), 0);
        EXPECT_LT(rig.Amplitude(kLastTone, 4.5, 5.0) + rig.Amplitude(kPlayedTone, 4.5, 5.0), 0.001);
        if (smooth) {
            // Faded, not cut: lower than the song's level but not yet silent just after Next.
            const double before = rig.Amplitude(kLastTone, 1.5, 2.0);
            const double fading = rig.Amplitude(kLastTone, 2.2, 2.3);
            EXPECT_GT(fading, 0.01);
            EXPECT_LT(fading, 0.9 * before);
        }
    }
}

// Random and looped play through a list of pictures and songs, Next pressed again and again:
// each press plays the entry named as coming (also after a picture, also where a cycle
// wraps), and no entry follows itself.
TEST(SongOrder, RandomLoopedNextPlaysTheComingEntryAndNeverTheSameTwice)
{
    for (bool smooth : { true, false }) {
        for (unsigned seed : { 1u, 2u, 3u, 4u, 5u }) {
            SCOPED_TRACE(testing::Message() << "smooth " << smooth << ", seed " << seed);
            PlaybackRig rig;
            Seed(rig, seed);
            Globals::SmoothFades = smooth;
            Globals::RandomPlay = true;
            Globals::LoopPlay = true;
            for (int i = 0; i < 3; ++i) {
                const QString path = rig.tones.Folder() + QStringLiteral("/picture%1.png").arg(i);
                ASSERT_TRUE(VideoFixtures::WritePicture(path, QSize(64, 48), Qt::blue, "PNG"));
                rig.AddPath(path, QStringLiteral("Picture %1").arg(i), 0, QStringLiteral("PICT"));
                rig.AddTone(500.0 + 100 * i, 60);
            }
            rig.Play(0);
            for (int press = 0; press < 40; ++press) {
                SCOPED_TRACE(press);
                rig.Advance(300);
                ASSERT_TRUE(rig.Playing);
                const int before = Globals::CurrentSong;
                const QString coming = rig.engine->CheckNextSong();
                ASSERT_NE(coming, QStringLiteral("<None>"));
                const int drawn = Globals::NextRandom;
                rig.engine->GotoNext();
                ASSERT_TRUE(rig.Playing);
                EXPECT_NE(Globals::CurrentSong, before) << Globals::SongName[before + 1].toStdString() << " drawn " << drawn;
                EXPECT_EQ(Globals::SongName[Globals::CurrentSong + 1], coming);
            }
        }
    }
}

// Random choices in small lists.
TEST(SongOrder, RandomChoicesInSmallLists)
{
    {
        // One row: it plays and is marked.
        PlaybackRig rig;
        Seed(rig, 1);
        Globals::RandomPlay = true;
        rig.AddTone(500.0, 5);
        Globals::NextRandom = -1;
        rig.Play(0);
        EXPECT_TRUE(rig.Playing);
        EXPECT_EQ(Globals::CurrentSong, 0);
        EXPECT_EQ(rig.list.Cell(0, 1), kPlayed);
    }
    {
        // Two rows: every draw gives the row that is not current.
        PlaybackRig rig;
        Seed(rig, 2);
        rig.AddPath(QStringLiteral("/a"), QStringLiteral("a"), 5, QStringLiteral("MISC"));
        rig.AddPath(QStringLiteral("/b"), QStringLiteral("b"), 5, QStringLiteral("MISC"));
        for (int current : { 0, 1, 0, 1 }) {
            Globals::CurrentSong = current;
            rig.engine->RandomSelector2();
            EXPECT_EQ(Globals::NextRandom, 1 - current);
        }
    }
    {
        // The only unmarked row is the current one: 10000 candidates are rejected, the next
        // one is taken with its mark cleared and a beep.
        PlaybackRig rig;
        Seed(rig, 3);
        for (int i = 0; i < 3; ++i)
            rig.AddPath(QStringLiteral("/%1").arg(i), QString::number(i), 5, QStringLiteral("MISC"));
        rig.list.SetCell(0, 1, kPlayed);
        rig.list.SetCell(2, 1, kPlayed);
        Globals::CurrentSong = 1;
        rig.engine->RandomSelector();
        EXPECT_EQ(rig.beeps, 1);
        EXPECT_NE(Globals::NextRandom, 1);
        EXPECT_TRUE(rig.list.Cell(Globals::NextRandom, 1).isEmpty());
    }
    {
        // Every row marked: -1; with fewer than two rows nothing changes.
        PlaybackRig rig;
        rig.AddPath(QStringLiteral("/a"), QStringLiteral("a"), 5, QStringLiteral("MISC"));
        Globals::NextRandom = 5;
        rig.engine->RandomSelector();
        EXPECT_EQ(Globals::NextRandom, 5);
        rig.AddPath(QStringLiteral("/b"), QStringLiteral("b"), 5, QStringLiteral("MISC"));
        rig.list.SetCell(0, 1, kPlayed);
        rig.list.SetCell(1, 1, kPlayed);
        rig.engine->RandomSelector();
        EXPECT_EQ(Globals::NextRandom, -1);
    }
}

// The play-mode report, and the name line it gives back 2.5 s later.
TEST(SongOrder, ReportPlaymode)
{
    struct Case {
        bool random, loop;
        QString text;
    };
    const Case cases[] = {
        { false, false, QStringLiteral(">> Play Mode: Normal playback") },
        { true, false, QStringLiteral(">> Play Mode: Random playback") },
        { false, true, QStringLiteral(">> Play Mode: Looped playback") },
        { true, true, QStringLiteral(">> Play Mode: Random Looped playback") },
    };
    for (const Case& c : cases) {
        PlaybackRig rig;
        Globals::RandomPlay = c.random;
        Globals::LoopPlay = c.loop;
        rig.engine->ReportPlaymode();
        EXPECT_EQ(rig.LastName(), c.text);
        EXPECT_EQ(rig.err.Period(), 2500);
        rig.Advance(2499);
        EXPECT_EQ(rig.LastName(), c.text);
        rig.Advance(1);
        EXPECT_EQ(rig.LastName(), QStringLiteral("Playlist: <no name>"));
        EXPECT_EQ(rig.err.Period(), 1500);
    }
}

// The message time-out: a dropped skin first, then a pending auto-play, else the name line.
TEST(Timers, MessageTimeOut)
{
    PlaybackRig rig;
    rig.AddTone(500.0, 5);
    Globals::OpenSkin = QStringLiteral("/skins/Blue");
    Globals::PlayStart = true;
    Globals::AutoPlay = true;
    rig.err.SetPeriod(250);
    rig.err.SetMode(Timer::ModeSingle);
    rig.Advance(250);
    EXPECT_EQ(Globals::CurrentSkin, QStringLiteral("/skins/Blue"));
    EXPECT_TRUE(Globals::OpenSkin.isEmpty());
    EXPECT_TRUE(rig.calls.contains(QStringLiteral("LoadSkin")));
    EXPECT_FALSE(rig.Playing);
    rig.err.SetMode(Timer::ModeSingle);
    rig.Advance(1500);
    EXPECT_TRUE(rig.Playing);
    EXPECT_FALSE(Globals::PlayStart);
    EXPECT_EQ(rig.list.ListIndex(), 0);
    rig.err.SetMode(Timer::ModeSingle);
    rig.Advance(1500);
    EXPECT_EQ(rig.LastName(), Globals::Filnamn);
    EXPECT_TRUE(Globals::Filnamn.endsWith(QLatin1String(".wav")));
}

// The track-change timer redraws Previous and Next and runs once, also when started repeating.
TEST(Timers, TrackChangeRunsOnce)
{
    PlaybackRig rig;
    rig.timer1.SetMode(Timer::ModeMultiple);
    rig.Advance(1600);
    EXPECT_EQ(rig.calls.count(QStringLiteral("SetPrevKey 1")), 1);
    EXPECT_EQ(rig.calls.count(QStringLiteral("SetNextKey 1")), 1);
    EXPECT_EQ(rig.timer1.Mode(), Timer::ModeOff);
}

// The delayed video timers do nothing once the video window is gone.
TEST(Timers, DelayedVideoTimersLeaveAClosedWindowAlone)
{
    PlaybackRig rig;
    Globals::vFades = true;
    Globals::fadeval = 100;
    rig.smooth.SetMode(Timer::ModeSingle);
    rig.imgfixTimer.SetMode(Timer::ModeSingle);
    rig.Advance(1000);
    EXPECT_FALSE(rig.videoOpen);
    EXPECT_FALSE(rig.videoVisible);
    EXPECT_EQ(rig.imgfixfadeTimer.Mode(), Timer::ModeOff);
}

// A slide show moves on after each picture's time and ends after the last picture.
TEST(Timers, SlideShow)
{
    PlaybackRig rig;
    Globals::SlideShow = true;
    Globals::SlideShowTimeOut = 1;
    for (int i = 0; i < 2; ++i) {
        const QString path = rig.tones.Folder() + QStringLiteral("/picture%1.png").arg(i);
        ASSERT_TRUE(VideoFixtures::WritePicture(path, QSize(64, 48), Qt::blue, "PNG"));
        rig.AddPath(path, QStringLiteral("Picture %1").arg(i), 0, QStringLiteral("PICT"));
    }
    rig.Play(0);
    EXPECT_TRUE(rig.PauseMode);
    EXPECT_EQ(rig.pause.Mode(), Timer::ModeMultiple);
    EXPECT_EQ(Globals::CurType, QStringLiteral("PICT"));
    rig.Advance(1000);
    EXPECT_EQ(Globals::CurrentSong, 0);
    rig.Advance(250); // the fifth counted tick: more than 4 x 1 s
    EXPECT_EQ(Globals::CurrentSong, 1);
    EXPECT_TRUE(rig.Playing);
    EXPECT_TRUE(rig.PauseMode);
    EXPECT_EQ(Globals::SlideShowCounter, 0);
    rig.PauseOverRide = true; // held: the count stands still
    rig.Advance(2000);
    EXPECT_TRUE(rig.Playing);
    rig.PauseOverRide = false;
    rig.picturePending = true; // not shown yet: its time has not started
    rig.Advance(2000);
    EXPECT_TRUE(rig.Playing);
    rig.picturePending = false;
    rig.Advance(1250);
    EXPECT_FALSE(rig.Playing);
    EXPECT_FALSE(rig.PauseMode);
    EXPECT_EQ(rig.pause.Mode(), Timer::ModeOff);
    EXPECT_TRUE(Globals::xmprev.isEmpty());
}

} // namespace
