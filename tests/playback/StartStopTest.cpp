#include "support/PlaybackRig.h"

#include "media/Movie.h"
#include "media/MovieTrack.h"
#include "state/Globals.h"

#include "support/TempFiles.h"
#include "support/VideoFixtures.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

constexpr double kA = 440.0;
constexpr double kB = 1000.0;

QString WriteFile(PlaybackRig& rig, const QString& name, const QByteArray& bytes)
{
    const QString path = rig.tones.Folder() + QStringLiteral("/") + name;
    EXPECT_TRUE(WriteBytes(path, bytes)) << "cannot write " << path.toStdString();
    return path;
}

// Entries that cannot be played are refused before anything reaches a player. A picture too
// large to show is no unsupported file: the user is told its size.
TEST(StartPlaying, RefusedEntries)
{
    struct Case {
        const char* name;
        QString fileName;   // empty: the path names no file
        QByteArray bytes;
        QString lengthText; // column 2
        QString window;
    };
    const QByteArray junk(4000, 'x');
    QTemporaryDir made;
    const QString madePng = made.filePath(QStringLiteral("giant.png"));
    ASSERT_TRUE(VideoFixtures::WriteMonoPng(madePng, QSize(16000, 16000)));
    const QByteArray giant = ReadBytes(madePng);
    const QString tooLarge = QStringLiteral("TellTooLarge This picture is too large to show: 16000 \u00D7 16000 pixels "
                                            "(at most 8192 \u00D7 8192).\n\n\"giant.png\" (in <folder>)");
    const Case cases[] = {
        { "missing file", QString(), {}, QStringLiteral("00:00:05"), QStringLiteral("ShowSearchWin") },
        { "empty file", QStringLiteral("empty.mp3"), {}, QStringLiteral("00:00:05"), QStringLiteral("ShowSearchWin") },
        { "binhex", QStringLiteral("song.hQx"), junk, QStringLiteral("00:00:05"), QStringLiteral("ShowSearchWin") },
        { "known unplayable", QStringLiteral("bad.mp3"), junk, QStringLiteral("????"), QStringLiteral("ShowNixWin") },
        { "not media any more", QStringLiteral("changed.wav"), junk, QStringLiteral("00:00:05"), QStringLiteral("ShowNixWin") },
        { "picture too large", QStringLiteral("giant.png"), giant, QStringLiteral("00:00:00"), tooLarge },
        { "picture too large, known unplayable", QStringLiteral("giant.png"), giant, QStringLiteral("????"), tooLarge },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackRig rig;
        const QString path = c.fileName.isEmpty() ? rig.tones.Folder() + QStringLiteral("/gone.wav")
                                                  : WriteFile(rig, c.fileName, c.bytes);
        rig.AddPath(path, QStringLiteral("Entry"), 5, QStringLiteral("MISC"));
        rig.list.SetCell(0, 2, c.lengthText);
        rig.Play(0);
        EXPECT_TRUE(rig.calls.contains(QString(c.window).replace(QStringLiteral("<folder>"), rig.tones.Folder())))
            << rig.calls.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(rig.calls.filter(QStringLiteral("ShowNixWin")).size(), c.window == QStringLiteral("ShowNixWin") ? 1 : 0);
        EXPECT_FALSE(rig.Playing);
        EXPECT_FALSE(rig.player1.Movie());
        EXPECT_FALSE(rig.player2.Movie());
        EXPECT_FALSE(Globals::p1Status || Globals::p2Status);
        EXPECT_EQ(rig.counter.Mode(), Timer::ModeOff);
        EXPECT_FALSE(rig.player1.IsPlaying());
    }
}

// A row that was missing is inspected again when its file is back, and plays.
TEST(StartPlaying, MissingEntryWhoseFileIsBackPlays)
{
    PlaybackRig rig;
    rig.AddTone(kA, 3);
    rig.list.SetCell(0, 2, QStringLiteral("where?"));
    Globals::SongType[1].clear();
    rig.Play(0);
    EXPECT_TRUE(rig.Playing);
    EXPECT_EQ(rig.list.Cell(0, 2), QStringLiteral("00:00:03"));
    EXPECT_EQ(Globals::SongType[1], QStringLiteral("MISC"));
    EXPECT_EQ(Globals::SongDuration[1], 3);
}

// Volume, rate and trim of a start.
TEST(StartPlaying, AppliesTheEntrysLevels)
{
    struct Case {
        int vol;
        int pitch;
        int fadeIn;
        int expectedVolume;
        double expectedRate;
    };
    const Case cases[] = {
        { 50, 100, 0, 100, 1.0 },
        { 50, 100, 3, 1, 1.0 },   // a fade-in starts at volume 1
        { 10, 20, 0, 200, 1.0 },  // below 25 counts as 100
        { 150, 200, 0, 300, 2.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vol);
        PlaybackRig rig;
        PlaybackRig::Entry e;
        e.vol = c.vol;
        e.fadeIn = c.fadeIn;
        rig.AddTone(kA, 5, e);
        Globals::xPitch[1] = c.pitch;
        Globals::TrimEnd[1] = 0;
        rig.Play(0);
        EXPECT_EQ(rig.Volume(1), c.expectedVolume);
        EXPECT_DOUBLE_EQ(rig.player1.Rate(), c.expectedRate);
        EXPECT_EQ(Globals::TrimEnd[1], 5);
        EXPECT_GE(Globals::xVol[1], 25);
    }
}

// Every start alternates the players; a skip without fades stops the old song at once.
TEST(StartPlaying, ConsecutiveStartsAlternateThePlayers)
{
    PlaybackRig rig;
    for (int i = 0; i < 3; ++i)
        rig.AddTone(kA + 100 * i, 10);
    rig.Play(0);
    EXPECT_EQ(Globals::CurrentPlayer, 1);
    rig.Advance(1000);
    rig.engine->GotoNext();
    EXPECT_EQ(Globals::CurrentPlayer, 2);
    EXPECT_FALSE(rig.player1.IsPlaying());
    EXPECT_TRUE(rig.player2.IsPlaying());
    EXPECT_FALSE(Globals::p1Status);
    rig.engine->GotoNext();
    EXPECT_EQ(Globals::CurrentPlayer, 1);
    EXPECT_EQ(Globals::CurrentSong, 2);
    EXPECT_EQ(Globals::CurType, QStringLiteral("MISC"));
    EXPECT_EQ(Globals::NextType, QStringLiteral("MISC"));
    EXPECT_EQ(rig.list.ListIndex(), 2);
}

// The stop event of a player, by its cause.
TEST(PlayerEvents, StopEventTruthTable)
{
    struct Case {
        const char* cause;
        bool userStop, pauseMode, dragHandle, otherStatus;
        bool expectOwn, expectStopped;
    };
    const Case cases[] = {
        { "end, other idle", false, false, false, false, false, true },
        { "end, other plays", false, false, false, true, false, false },
        { "user stop", true, false, false, false, false, false },
        { "pause", true, true, false, false, true, false },
        { "seek drag", false, false, true, false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        PlaybackRig rig;
        rig.Playing = true;
        rig.UserStop = c.userStop;
        rig.PauseMode = c.pauseMode;
        rig.dragHandle = c.dragHandle;
        Globals::p1Status = true;
        Globals::p2Status = c.otherStatus;
        rig.FadeInEngine = 1;
        rig.FadeOutEngine = 1;
        rig.engine->PlayerStop(1);
        EXPECT_EQ(Globals::p1Status, c.expectOwn);
        EXPECT_EQ(Globals::p2Status, c.otherStatus);
        EXPECT_EQ(rig.Stopped, c.expectStopped);
        EXPECT_EQ(rig.FadeInEngine, 0);
        EXPECT_EQ(rig.FadeOutEngine, 0);
    }
}

// The faded player of a skip fade that ends by itself is released at once; one that ends
// during a user stop fade completes the stop.
TEST(PlayerEvents, FadedPlayerEnds)
{
    {
        PlaybackRig rig;
        Globals::FadeAcc = 0;
        Globals::SmoothFades = true;
        rig.AddTone(kA, 2);
        rig.AddTone(kB, 10);
        rig.Play(0);
        rig.Advance(1000);
        rig.engine->GotoNext(); // skip fade of A on player 1, B on player 2
        EXPECT_EQ(rig.Fading, 8);
        rig.Advance(1100);      // A reaches its end during the fade
        EXPECT_FALSE(rig.player1.Movie());
        EXPECT_FALSE(Globals::p1Status);
        EXPECT_EQ(rig.Fading, 0);
        EXPECT_TRUE(rig.player2.IsPlaying());
    }
    {
        PlaybackRig rig;
        Globals::FadeAcc = 0;
        Globals::SmoothFades = true;
        Globals::ExtFade = 1.05;
        rig.AddTone(kA, 2);
        rig.Play(0);
        rig.Advance(1000);
        rig.UserStop = true;
        rig.engine->StopPlaying();
        EXPECT_EQ(rig.Fading, 99);
        rig.Advance(1200);
        EXPECT_FALSE(rig.Playing);
        EXPECT_EQ(rig.counter.Mode(), Timer::ModeOff);
    }
}

// Pause during an overlap halts both players and keeps their flags; resume restarts both at
// the current entry's volume.
TEST(Pause, PauseAndResumeDuringAnOverlap)
{
    PlaybackRig rig;
    Globals::FadeAcc = 2;
    PlaybackRig::Entry a;
    a.xfade = 4.0;
    rig.AddTone(kA, 10, a);
    rig.AddTone(kB, 10);
    rig.Play(0);
    rig.Advance(7000); // B started at 6
    ASSERT_TRUE(Globals::p1Status && Globals::p2Status);
    EXPECT_TRUE(rig.engine->KnappPause_MouseDown(0, 0));
    EXPECT_TRUE(rig.PauseMode);
    EXPECT_FALSE(rig.player1.IsPlaying() || rig.player2.IsPlaying());
    EXPECT_TRUE(Globals::p1Status && Globals::p2Status);
    EXPECT_EQ(rig.counter.Mode(), Timer::ModeOff);
    EXPECT_EQ(rig.pause.Mode(), Timer::ModeMultiple);
    const double positionA = rig.player1.Position();
    rig.Advance(2000);
    EXPECT_LT(rig.Amplitude(kA, 7.1, 8.9) + rig.Amplitude(kB, 7.1, 8.9), 0.001);
    const bool led = rig.LEDstatus;
    rig.Advance(250);
    EXPECT_NE(rig.LEDstatus, led); // the status LED blinks
    EXPECT_DOUBLE_EQ(rig.player1.Position(), positionA);

    rig.engine->KnappPause_MouseDown(0, 0);
    EXPECT_FALSE(rig.PauseMode);
    EXPECT_FALSE(rig.UserStop);
    EXPECT_TRUE(rig.player1.IsPlaying() && rig.player2.IsPlaying());
    EXPECT_EQ(rig.Volume(1), 200);
    EXPECT_EQ(rig.counter.Mode(), Timer::ModeMultiple);
    EXPECT_EQ(rig.pause.Mode(), Timer::ModeOff);
    rig.Advance(900);
    EXPECT_GT(rig.Amplitude(kA, 9.4, 9.9), 0.1);
    EXPECT_GT(rig.Amplitude(kB, 9.4, 9.9), 0.1);
}

// A pause during a skip fade holds the fading song too; it is not ended by its stop event. On
// resume it comes back at the fade's volume, not at full volume, and the fade goes on to its end.
TEST(Pause, TheFadingPlayerIsPausedNotEnded)
{
    PlaybackRig rig;
    Globals::FadeAcc = 0;
    Globals::SmoothFades = true;
    rig.AddTone(kA, 20);
    rig.AddTone(kB, 20);
    rig.Play(0);
    rig.Advance(1000);
    rig.engine->GotoNext();
    rig.Advance(500); // two fade steps: 200, 100, 50
    rig.engine->KnappPause_MouseDown(0, 0);
    EXPECT_TRUE(rig.player1.Movie());
    EXPECT_TRUE(Globals::p1Status && Globals::p2Status);
    EXPECT_GT(rig.Fading, 0);
    const int faded = rig.FadeVolume;
    ASSERT_LT(faded, 200);
    rig.Advance(1000);
    rig.engine->KnappPause_MouseDown(0, 0);
    EXPECT_TRUE(rig.player1.IsPlaying());
    EXPECT_TRUE(rig.player2.IsPlaying());
    EXPECT_EQ(rig.Volume(1), faded);
    EXPECT_EQ(rig.Volume(2), 200);
    EXPECT_LT(rig.Amplitude(kA, 2.6, 2.7), 0.5 * rig.Amplitude(kA, 0.5, 1.0));
    rig.Advance(3000); // the skip fade runs out and releases the old song
    EXPECT_FALSE(rig.player1.Movie());
    EXPECT_TRUE(rig.player2.IsPlaying());
    EXPECT_EQ(rig.Fading, 0);
}

// After a pause in an overlap each player comes back with its own entry's volume, rate,
// balance, bass and treble: the outgoing song does not take the incoming song's settings.
TEST(Pause, EachPlayerResumesWithItsOwnEntrysSettings)
{
    PlaybackRig rig;
    Globals::FadeAcc = 2;
    PlaybackRig::Entry a;
    a.xfade = 4.0;
    a.vol = 50;
    rig.AddTone(kA, 10, a);
    rig.AddTone(kB, 10);
    Globals::xBal[1] = -100;
    Globals::xBass[1] = 40;
    Globals::xPitch[2] = 150;
    Globals::xBal[2] = 100;
    Globals::xTreble[2] = -30;
    rig.Play(0);
    rig.Advance(7000); // B started at 6 on player 2
    ASSERT_TRUE(Globals::p1Status && Globals::p2Status);
    ASSERT_EQ(Globals::CurrentSong, 1);
    rig.engine->KnappPause_MouseDown(0, 0);
    rig.Advance(500);
    rig.engine->KnappPause_MouseDown(0, 0);
    ASSERT_FALSE(rig.PauseMode);
    EXPECT_EQ(rig.Volume(1), 100);
    EXPECT_EQ(rig.Volume(2), 200);
    EXPECT_DOUBLE_EQ(rig.player1.Rate(), 1.0);
    EXPECT_DOUBLE_EQ(rig.player2.Rate(), 1.5);
    const auto track1 = rig.player1.Movie()->Track(1);
    const auto track2 = rig.player2.Movie()->Track(1);
    EXPECT_EQ(track1->SoundBalance(), -100);
    EXPECT_EQ(track1->SoundBass(), 40);
    EXPECT_EQ(track1->SoundTreble(), 0);
    EXPECT_EQ(track2->SoundBalance(), 100);
    EXPECT_EQ(track2->SoundBass(), 0);
    EXPECT_EQ(track2->SoundTreble(), -30);
}

// Pressing Pause during a user stop fade completes the stop at once, as a second Stop would:
// nothing is left sounding or paused, and Play and Stop then act as after any stop. Pressing
// it while stopped only changes the look.
TEST(Pause, PressDuringUserStopFadeCompletesTheStop)
{
    PlaybackRig rig;
    Globals::FadeAcc = 0;
    Globals::SmoothFades = true;
    Globals::ExtFade = 1.05;
    rig.AddTone(kA, 20);
    rig.engine->KnappPause_MouseDown(0, 0);
    EXPECT_FALSE(rig.PauseMode);
    EXPECT_EQ(rig.calls.last(), QStringLiteral("SetPauseKey 2"));
    rig.engine->KnappPause_MouseUp(0, 0);
    EXPECT_EQ(rig.calls.last(), QStringLiteral("SetPauseKey 3"));

    rig.Play(0);
    rig.Advance(1000);
    rig.UserStop = true;
    rig.engine->StopPlaying();
    rig.Advance(300);
    ASSERT_EQ(rig.LastName(), QStringLiteral(">> Fading out current song..."));
    rig.engine->KnappPause_MouseDown(0, 0);
    rig.engine->KnappPause_MouseUp(0, 0);
    EXPECT_FALSE(rig.Playing);
    EXPECT_FALSE(rig.PauseMode);
    EXPECT_FALSE(rig.LEDstatus);
    EXPECT_FALSE(Globals::p1Status || Globals::p2Status);
    EXPECT_FALSE(rig.player1.Movie());
    EXPECT_EQ(rig.counter.Mode(), Timer::ModeOff);
    EXPECT_EQ(rig.pause.Mode(), Timer::ModeOff);
    EXPECT_EQ(rig.LastName(), QStringLiteral("Playlist: <no name>"));
    EXPECT_EQ(rig.calls.last(), QStringLiteral("SetPauseKey 3"));
    rig.Advance(1000);
    EXPECT_LT(rig.Amplitude(kA, 1.35, 2.3), 0.001);

    // A second Pause changes only the look; Stop finds nothing to stop.
    rig.engine->KnappPause_MouseDown(0, 0);
    EXPECT_FALSE(rig.PauseMode);
    EXPECT_EQ(rig.pause.Mode(), Timer::ModeOff);
    rig.UserStop = true;
    rig.engine->StopPlaying();
    EXPECT_FALSE(rig.Playing);
    EXPECT_EQ(rig.counter.Mode(), Timer::ModeOff);

    // Play starts the song afresh at its full volume, and Stop fades it as any stop does.
    rig.Play(0);
    EXPECT_TRUE(rig.Playing);
    EXPECT_EQ(rig.Volume(Globals::CurrentPlayer), 200);
    rig.Advance(1000);
    EXPECT_NEAR(rig.Amplitude(kA, 2.5, 3.2), 0.5 * 200.0 / 256.0, 0.01);
    rig.UserStop = true;
    rig.engine->StopPlaying();
    EXPECT_EQ(rig.Fading, 99);
    rig.Advance(9000);
    EXPECT_FALSE(rig.Playing);
    EXPECT_EQ(rig.counter.Mode(), Timer::ModeOff);
}

// Starting or stopping ends a pause between songs: the gap never skips a song the user
// started, and the tick does not run on after a stop.
TEST(StopPlaying, StartAndStopEndAPauseBetweenSongs)
{
    for (bool restart : { false, true }) {
        SCOPED_TRACE(restart);
        PlaybackRig rig;
        Globals::FadeAcc = 2;
        PlaybackRig::Entry a;
        a.xfade = -3.0;
        rig.AddTone(kA, 2, a);
        rig.AddTone(kB, 10);
        rig.AddTone(1500.0, 10);
        rig.Play(0);
        rig.Advance(3000);
        ASSERT_EQ(rig.wait.Mode(), Timer::ModeMultiple);
        if (restart) {
            rig.list.SetListIndex(2);
            rig.BypassRandom = true;
            rig.Play(2);
        } else {
            rig.UserStop = true;
            rig.engine->StopPlaying();
        }
        EXPECT_EQ(rig.wait.Mode(), Timer::ModeOff);
        rig.Advance(5000);
        EXPECT_EQ(Globals::CurrentSong, restart ? 2 : 0);
        EXPECT_EQ(rig.Playing, restart);
        EXPECT_EQ(rig.counter.Mode(), restart ? Timer::ModeMultiple : Timer::ModeOff);
    }
}

// A full stop: everything stopped and released, flags cleared, the list's name shown.
TEST(StopPlaying, FullStopState)
{
    PlaybackRig rig;
    rig.PlayListName = QStringLiteral("Party");
    rig.AddTone(kA, 10);
    rig.Play(0);
    rig.Advance(1000);
    rig.UserStop = true;
    rig.engine->StopPlaying();
    EXPECT_FALSE(rig.Playing);
    EXPECT_FALSE(Globals::p1Status || Globals::p2Status);
    EXPECT_FALSE(rig.player1.Movie());
    EXPECT_EQ(rig.counter.Mode(), Timer::ModeOff);
    EXPECT_EQ(rig.coll.Mode(), Timer::ModeMultiple);
    EXPECT_EQ(rig.LastName(), QStringLiteral("Playlist: Party"));
    EXPECT_TRUE(Globals::CurType.isEmpty());
    const int shown = rig.names.size();
    rig.engine->StopPlaying(); // nothing plays: only the LED
    EXPECT_EQ(rig.names.size(), shown);
}

// No song is left sounding untracked: a skip with the video window open stops the audio
// players, and stopping a clip that an audio song overlaps stops that song too.
TEST(StopPlaying, NoSongSoundsOnUntracked)
{
    {
        PlaybackRig rig;
        rig.AddTone(kA, 20);
        rig.AddTone(kB, 20);
        rig.Play(0);
        rig.Advance(1000);
        rig.videoOpen = true; // a video window left open from an earlier clip
        rig.VideoWinUp = true;
        rig.engine->GotoNext();
        EXPECT_EQ(Globals::CurrentSong, 1);
        const int sounding = int(rig.player1.IsPlaying()) + int(rig.player2.IsPlaying());
        EXPECT_EQ(sounding, 1);
        rig.Advance(500);
        EXPECT_LT(rig.Amplitude(kA, 1.1, 1.5), 0.001);
    }
    {
        PlaybackRig rig;
        Globals::FadeAcc = 2;
        PlaybackRig::Entry a;
        a.xfade = 3.0;
        rig.AddTone(kA, 6, a);
        VideoFixtures::Clip spec;
        spec.secondsEach = 5.0;
        ASSERT_GE(rig.AddClip(spec, 5), 0);
        rig.Play(0);
        rig.Advance(3500); // the overlap into the clip started at 3
        ASSERT_EQ(Globals::CurrentSong, 1);
        ASSERT_TRUE(rig.player1.IsPlaying());
        rig.UserStop = true;
        rig.engine->StopPlaying();
        EXPECT_FALSE(rig.Playing);
        EXPECT_FALSE(rig.player1.IsPlaying());
        EXPECT_FALSE(rig.player1.Movie());
        EXPECT_FALSE(Globals::p1Status || Globals::p2Status);
    }
}

// The presentation of a picture or clip stays up when a picture or clip is expected next. When
// a song comes instead (in random play the next entry is drawn again after a picture or clip),
// the song's start takes the presentation down; a picture that comes keeps it.
TEST(StartPlaying, ASongEndsAPresentationKeptForAnotherEntry)
{
    PlaybackRig rig;
    rig.AddTone(kA, 20);
    QTemporaryDir made;
    const QString picture = made.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(VideoFixtures::WritePicture(picture, QSize(40, 30), Qt::blue, "PNG"));
    rig.AddPath(picture, QStringLiteral("Picture"), 0, QStringLiteral("PICT"));
    for (const int row : { 1, 0 }) {
        SCOPED_TRACE(row);
        rig.videoOpen = true; // kept up by the entry before
        rig.VideoWinUp = true;
        Globals::MControlUp = true;
        rig.calls.clear();
        rig.Play(row);
        ASSERT_TRUE(rig.Playing);
        const bool song = row == 0;
        EXPECT_EQ(rig.VideoWinUp, !song);
        EXPECT_EQ(rig.calls.contains(QStringLiteral("CloseVideoWin")), song);
        EXPECT_EQ(Globals::MControlUp, !song);
        if (song) {
            EXPECT_TRUE(rig.player1.IsPlaying() || rig.player2.IsPlaying());
        }
        rig.UserStop = true;
        rig.Fading = -1;
        rig.engine->StopPlaying();
    }
}

} // namespace
