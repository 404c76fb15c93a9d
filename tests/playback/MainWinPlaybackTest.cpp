// The playback engine driven through the main window: its players, timers and properties.
#include "support/Mp3Fixtures.h"
#include "support/PrintQString.h"
#include "support/SinkTone.h"
#include "support/TempFiles.h"
#include "support/ToneFixtures.h"

#include "framework/Canvas.h"
#include "framework/Clock.h"
#include "framework/FolderItem.h"
#include "framework/Graphics.h"
#include "framework/KeyCodes.h"
#include "framework/Keyboard.h"
#include "framework/ListBox.h"
#include "framework/ManualClock.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Canvas.h"
#include "framework/Picture.h"
#include "framework/Timer.h"
#include "framework/StaticText.h"
#include "framework/TextArea.h"
#include "dialogs/NixWin.h"
#include "dialogs/WarningWin.h"
#include "mainwindow/MainWin.h"
#include "media/AudioEngine.h"
#include "media/Movie.h"
#include "media/OfflineSink.h"
#include "mixer/XfadeWin.h"
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "state/TimeText.h"
#include "playlist/PlaylistFile.h"
#include "playlist/SearchWin.h"
#include "playlist/SortOrders.h"
#include "playback/PlaybackEngine.h"
#include "support/Unprivileged.h"
#include "support/VideoFixtures.h"
#include "video/FullScreenWin.h"
#include "video/VideoWin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <memory>

#include <sys/stat.h>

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

    // A short song on row 0; row 1 (440 Hz, 10 s, trim end 8 s) played into its 4 s overlap with
    // row 2 (1000 Hz, 6 s, trim end 5 s), which is the current entry now. The player of row 1's
    // song, or nullptr when the overlap did not come.
    MoviePlayerControl* PlayIntoAnOverlapBelowAShortRow()
    {
        Globals::FadeAcc = 1;
        AddTone(300.0, 3);
        AddTone(440.0, 10, 4.0);
        AddTone(1000.0, 6);
        Globals::TrimEnd[2] = 8;
        Globals::TrimEnd[3] = 5;
        Globals::CurrentSong = 1;
        window->StartPlaying();
        MoviePlayerControl* before = Globals::CurrentPlayer == 1 ? window->mp3Player1 : window->mp3Player2;
        for (int i = 0; i < 80 && Globals::CurrentSong == 1; ++i)
            clock.Advance(100);
        return Globals::CurrentSong == 2 && before->IsPlaying() ? before : nullptr;
    }

    // A new main window on the reset shared state, as SetUp builds it.
    void Rebuild()
    {
        for (Window* w : { static_cast<Window*>(TheFullScreenWin.Instance()), static_cast<Window*>(TheSearchWin.Instance()),
                 static_cast<Window*>(TheNixWin.Instance()) })
            if (w)
                w->Close();
        Window::DeleteClosedWindows();
        TearDown();
        SetUp();
    }

    // Amplitude of `frequency` in what the output renders over the next `ms` (left channel).
    double Heard(double frequency, int ms)
    {
        const OfflineSink& sink = audio.Sink();
        const long long from = sink.FrameCount();
        clock.Advance(ms);
        return SinkToneAmplitude(sink, frequency, from, sink.FrameCount());
    }

    // The same, once the sound cut just now has ramped out.
    double HeardAfterCut(double frequency, int ms)
    {
        clock.Advance((AudioEngine::RampOutFrames + AudioEngine::MixDelayFrames) * 1000 / AudioEngine::SampleRate + 1);
        return Heard(frequency, ms);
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

// A VBR song whose info frame claims 4,294,967,295 frames (31165:17:44) for 3 s: added with its
// true length, its counter and position bar follow it as it plays.
TEST_F(MainWinPlaybackTest, ASongWhoseInfoFrameClaimsTooManyFramesShowsItsProgress)
{
    QTemporaryDir dir;
    const QString lying = Mp3Fixtures::ClaimingFrames(Mp3Fixtures::Path(Mp3Kind::Vbr),
        dir.filePath(QStringLiteral("lying.mp3")), 0xFFFFFFFF);
    ASSERT_FALSE(lying.isEmpty());
    window->AddFiles(std::make_shared<FolderItem>(lying));
    ASSERT_EQ(window->PlayListBox->ListCount(), 1);
    EXPECT_EQ(window->PlayListBox->Cell(0, 2), QStringLiteral("00:00:03"));

    Globals::CurrentSong = 0;
    window->StartPlaying();
    ASSERT_TRUE(window->Playing);
    clock.Advance(2100);
    EXPECT_EQ(window->counter, QStringLiteral("\u00A000:00:02"));
    EXPECT_EQ(window->Percentage, 66);
    window->ReverseCounter = true;
    window->QuickUpdateCounter();
    EXPECT_EQ(window->counter, QStringLiteral("-00:00:01"));
    clock.Advance(2000);
    EXPECT_FALSE(window->Playing);
}

// MP3 files whose header tells a wrong length: a VBR minute without an info frame (its first
// frames' bit rate over the file make 02:10 of it) and one whose info frame claims 10 frames
// (00:00:00). The list, the saved list, the engine, the counter and the bar go by the minute
// its frames last.
TEST_F(MainWinPlaybackTest, AnMp3WhoseHeaderTellsAWrongLengthGoesByItsFrames)
{
    QTemporaryDir dir;
    const QString bare = Mp3Fixtures::VaryingMinute(false);
    ASSERT_FALSE(bare.isEmpty());
    const QString tenFrames = Mp3Fixtures::ClaimingFrames(Mp3Fixtures::VaryingMinute(true),
        dir.filePath(QStringLiteral("ten frames.mp3")), 10);
    ASSERT_FALSE(tenFrames.isEmpty());
    for (const QString& path : { bare, tenFrames }) {
        SCOPED_TRACE(path.toStdString());
        Rebuild();
        window->AddFiles(std::make_shared<FolderItem>(path));
        ASSERT_EQ(window->PlayListBox->ListCount(), 1);
        EXPECT_EQ(window->PlayListBox->Cell(0, 2), QStringLiteral("00:01:00"));
        EXPECT_EQ(Globals::SongDuration[1], 60);
        const QString list = dir.filePath(QStringLiteral("list.txt"));
        ASSERT_EQ(PlaylistFile::Write(list), PlaylistFile::WriteResult::Written);
        EXPECT_TRUE(ReadBytes(list).contains("<DURATIONS>\n60\n<EOD>")) << ReadBytes(list).toStdString();

        Globals::CurrentSong = 0;
        window->StartPlaying();
        ASSERT_TRUE(window->Playing);
        MoviePlayerControl* player = window->mp3Player1->IsPlaying() ? window->mp3Player1 : window->mp3Player2;
        ASSERT_TRUE(player->Movie());
        EXPECT_NEAR(player->Movie()->Duration(), Mp3Fixtures::kVaryingMinuteSeconds, 0.05);
        // The bar spans 301 pixels from x = 5: x = 155 is 150/301 of the minute, 29.9 s.
        window->SliderFunction(155);
        EXPECT_NEAR(player->Position(), 29.9, 0.05);
        clock.Advance(27'600);
        window->QuickUpdateCounter();
        window->SliderUpdate();
        EXPECT_EQ(window->counter, QStringLiteral("\u00A000:00:57"));
        EXPECT_EQ(window->Percentage, 95);
        EXPECT_TRUE(window->Playing);
        clock.Advance(4000);
        EXPECT_FALSE(window->Playing);
    }
}

// Space after a pause in an overlap, in the main window or the audio full-screen display: both
// players play again, each with its own entry's volume and rate.
// At the default preferences a stop, a skip, a trim end and the end of the list are at once:
// the wave is not cut mid-cycle (a click), it ramps out within a few milliseconds, while for
// the program the song has stopped at once.
TEST_F(MainWinPlaybackTest, StopsAndSwitchesWithoutAFadeRampOutWithoutAClick)
{
    constexpr double kTone = 250.25; // a crest at 1 s, 5 s, 9 s, ...
    const QString right(KeyCodes::Right);
    const QString enter(KeyCodes::Return);
    struct Path {
        const char* what;
        bool clip;
        int trimEnd;     // 0: none; the cut comes from the trim end
        bool silentNext; // a silent entry follows
        std::function<void(MainWin&)> cut;
    };
    const auto stopButton = [](MainWin& w) { w.KnappStop_MouseDown(0, 0); w.KnappStop_MouseUp(0, 0); };
    const Path paths[] = {
        { "the Stop button", false, 0, true, stopButton },
        { "Return on the playing row", false, 0, true, [&](MainWin& w) { w.Event_KeyDown(enter); } },
        { "right arrow", false, 0, true, [&](MainWin& w) { w.Event_KeyDown(right); } },
        { "Remove of the playing row", false, 0, true, [](MainWin& w) {
             w.PlayListBox->SetListIndex(0);
             w.KnappRemove_MouseDown(0, 0);
             w.KnappRemove_MouseUp(0, 0);
         } },
        { "a trim end with overlap 0", false, 5, true, nullptr },
        { "a trim end at the end of the list", false, 5, false, nullptr },
        { "the Stop button on a clip", true, 0, false, stopButton },
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        Rebuild();
        QString file;
        if (path.clip) {
            VideoFixtures::Clip spec;
            spec.size = QSize(32, 24);
            spec.colours.assign(10, Qt::red);
            spec.toneHz = kTone;
            file = tones.Folder() + QStringLiteral("/clip.mpg");
            ASSERT_TRUE(VideoFixtures::WriteMpeg1Clip(file, spec));
            ASSERT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(QStringLiteral("Clip"), file, QStringLiteral("FILM"), 10, 0)));
        } else {
            ToneSpec spec;
            spec.frequency = kTone;
            spec.seconds = 10;
            spec.amplitude = 0.9;
            file = tones.Write(ToneFormat::Wav, spec);
            Globals::SongEntry entry = Globals::NewSongEntry(QStringLiteral("Tone"), file, QStringLiteral("MISC"), 10, 0);
            if (path.trimEnd > 0)
                entry.trimEnd = path.trimEnd;
            ASSERT_TRUE(Globals::AppendSongEntry(entry));
        }
        window->PlayListBox->AddRow(QStringList { Globals::SongName[1], QString(), Globals::TimeCnv(10), QString(), QString(), QString(), QString() });
        if (path.silentNext) {
            ToneSpec silence;
            silence.amplitude = 0.0;
            silence.seconds = 10;
            const QString silent = tones.Write(ToneFormat::Wav, silence);
            ASSERT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(QStringLiteral("Silence"), silent, QStringLiteral("MISC"), 10, 0)));
            window->PlayListBox->AddRow(QStringList { Globals::SongName[2], QString(), Globals::TimeCnv(10), QString(), QString(), QString(), QString() });
        }
        window->PlayListBox->SetListIndex(0);
        window->KnappPlay_MouseDown(0, 0);
        const OfflineSink& sink = audio.Sink();
        // Whatever plays the file, as the user hears it.
        const auto sounds = [&] {
            std::vector<MoviePlayerControl*> players { window->mp3Player1, window->mp3Player2 };
            if (VideoWin* video = TheVideoWin.Instance())
                players.push_back(video->VideoPlayer);
            return std::any_of(players.begin(), players.end(), [&](MoviePlayerControl* player) {
                return player && player->IsPlaying() && player->Movie() && player->Movie()->Path() == file;
            });
        };
        long long cut = 0;
        if (path.trimEnd > 0) {
            clock.Advance(path.trimEnd * 1000 - 200);
            ASSERT_TRUE(sounds());
            cut = sink.FrameCount() + OfflineSink::FrameAt(0.2) + AudioEngine::MixDelayFrames;
            clock.Advance(200); // the tick at the trim end
            EXPECT_FALSE(sounds());
            EXPECT_EQ(window->Playing, path.silentNext);
            EXPECT_EQ(Globals::CurrentSong, path.silentNext ? 1 : 0);
        } else {
            clock.Advance(5000);
            ASSERT_TRUE(sounds());
            // On a crest: cut dead, the sound would step by the whole amplitude. The mix at the
            // cut is heard MixDelayFrames later, half a period of the tone after what went out
            // `back` frames before the end.
            const long long back = std::lround(AudioEngine::SampleRate / (2 * kTone)) - AudioEngine::MixDelayFrames;
            for (int ms = 0; ms < 8 && std::fabs(sink.Sample(sink.FrameCount() - 1 - back, 0)) < 0.3; ++ms)
                clock.Advance(1);
            cut = sink.FrameCount() + AudioEngine::MixDelayFrames; // as heard
            path.cut(*window);
            EXPECT_FALSE(sounds()) << "stopped at once";
        }
        clock.Advance(100);
        const long long before = cut - OfflineSink::FrameAt(0.1);
        ASSERT_GT(before, 0);
        const float level = sink.Peak(0, before, cut - AudioEngine::RampOutFrames);
        ASSERT_GT(level, 0.3f);
        if (path.trimEnd == 0)
            ASSERT_GT(std::fabs(sink.Sample(cut - 1, 0)), 0.5f * level) << "the cut lands near a crest";
        // The tone moves by at most level * 2 pi f / rate per sample; the ramp adds level / its length.
        const double allowed = level * (2 * M_PI * kTone / AudioEngine::SampleRate + 1.0 / AudioEngine::RampOutFrames) + 0.01;
        double largest = 0.0;
        for (long long i = before; i < sink.FrameCount(); ++i)
            largest = std::max<double>(largest, std::fabs(sink.Sample(i, 0) - sink.Sample(i - 1, 0)));
        EXPECT_LE(largest, allowed);
        EXPECT_LT(sink.Peak(0, cut + AudioEngine::RampOutFrames), 0.002f) << "silent after the ramp";
        EXPECT_LT(sink.Peak(1, cut + AudioEngine::RampOutFrames), 0.002f);
        if (VideoWin* video = TheVideoWin.Instance())
            video->Close();
        Window::DeleteClosedWindows();
    }
}

// Removing the playing row, again and again while the songs that follow play, cuts no wave:
// every removal ramps the removed song out as a stop does, whichever player it and the song
// after it are on, in an overlap or not, with a following row or only one before it. (The
// ramp-out of a removed song was dropped whenever the next song's player came out at the
// address of the one just let go, and the wave stopped dead mid-cycle.)
TEST_F(MainWinPlaybackTest, RemovingThePlayingRowAgainAndAgainNeverClicks)
{
    const QString backspace(KeyCodes::Backspace);
    struct Path {
        const char* what;
        double xfade;    // each entry's overlap
        int removals;
        int startRow;
        std::function<void(MainWin&)> remove;
    };
    const Path paths[] = {
        { "Backspace", 0.0, 8, 0, [&](MainWin& w) { w.Event_KeyDown(backspace); } },
        { "the Remove button", 0.0, 4, 0, [](MainWin& w) {
             ASSERT_TRUE(w.KnappRemove_MouseDown(0, 0));
             w.KnappRemove_MouseUp(0, 0);
         } },
        { "Clear in the Edit menu", 0.0, 4, 0, [](MainWin& w) { w._EditClear_Action(); } },
        { "Cut in the Edit menu", 0.0, 4, 0, [](MainWin& w) { w._EditCut_Action(); } },
        { "Backspace in overlaps", 1.5, 8, 0, [&](MainWin& w) { w.Event_KeyDown(backspace); } },
        { "Backspace on the last row", 0.0, 8, 8, [&](MainWin& w) { w.Event_KeyDown(backspace); } },
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        Rebuild();
        for (int i = 0; i < 9; ++i) {
            ToneSpec spec;
            spec.frequency = 220.0 + 55.0 * i;
            spec.seconds = 10;
            spec.amplitude = 0.5; // -6 dBFS
            const QString file = tones.Write(ToneFormat::Wav, spec);
            const QString name = QStringLiteral("Tone %1").arg(i);
            ASSERT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(name, file, QStringLiteral("MISC"), 10, 0)));
            Globals::Xfade[i + 1] = path.xfade;
            window->PlayListBox->AddRow(QStringList { name, QString(), Globals::TimeCnv(10), QString(), QString(), QString(), QString() });
        }
        window->PlayListBox->SetListIndex(path.startRow);
        window->KnappPlay_MouseDown(0, 0);
        window->KnappPlay_MouseUp(0, 0);
        ASSERT_TRUE(window->Playing);
        const OfflineSink& sink = audio.Sink();
        // The highest tone moves by at most level * 2 pi * 660 / rate per sample; a ramp-out
        // adds level / its length.
        const double level = 0.5 * window->Curvolume / 256.0;
        const double allowed = level * (2 * M_PI * 660.0 / AudioEngine::SampleRate + 1.0 / AudioEngine::RampOutFrames) + 0.005;
        for (int removal = 1; removal <= path.removals; ++removal) {
            SCOPED_TRACE(::testing::Message() << "removal " << removal);
            clock.Advance(1700);
            // On a crest: cut dead, the sound would step by the whole level.
            for (int ms = 0; ms < 20 && std::fabs(sink.Sample(sink.FrameCount() - 1, 0)) < 0.7 * level; ++ms)
                clock.Advance(1);
            ASSERT_GT(std::fabs(sink.Sample(sink.FrameCount() - 1, 0)), 0.5 * level) << "the cut lands near a crest";
            ASSERT_TRUE(window->Playing);
            ASSERT_EQ(window->PlayListBox->ListIndex(), Globals::CurrentSong) << "the playing row is selected";
            const QString removed = Globals::SongPath[Globals::CurrentSong + 1];
            const int songs = Globals::NrOfSongs;
            const long long cut = sink.FrameCount();
            path.remove(*window);
            ASSERT_EQ(Globals::NrOfSongs, songs - 1);
            ASSERT_TRUE(window->Playing);
            EXPECT_NE(Globals::SongPath[Globals::CurrentSong + 1], removed);
            clock.Advance(100);
            double largest = 0.0;
            for (long long i = cut - OfflineSink::FrameAt(0.05); i < sink.FrameCount(); ++i)
                largest = std::max<double>(largest, std::fabs(sink.Sample(i, 0) - sink.Sample(i - 1, 0)));
            EXPECT_LE(largest, allowed);
            EXPECT_GT(sink.Peak(0, cut - OfflineSink::FrameAt(0.05), cut), 0.5 * level) << "a song sounded up to the removal";
            EXPECT_GT(sink.Peak(0, sink.FrameCount() - OfflineSink::FrameAt(0.05)), 0.5 * level) << "the next one sounds";
        }
    }
}

TEST_F(MainWinPlaybackTest, SpaceResumesEachPlayerWithItsOwnEntry)
{
    for (bool fullScreen : { false, true }) {
        SCOPED_TRACE(fullScreen ? "full screen" : "main window");
        Rebuild();
        AddTone(440.0, 10, 4.0);
        AddTone(1000.0, 10);
        Globals::xVol[1] = 50;
        Globals::xPitch[2] = 200;
        Globals::CurrentSong = 0;
        window->StartPlaying();
        if (fullScreen)
            window->InitFullscreen();
        clock.Advance(7000);
        ASSERT_TRUE(Globals::p1Status && Globals::p2Status);
        const QString space(KeyCodes::Space);
        auto press = [&] {
            if (fullScreen)
                TheFullScreenWin.Instance()->Event_KeyDown(space);
            else
                window->Event_KeyDown(space);
        };
        press();
        ASSERT_TRUE(window->PauseMode);
        EXPECT_FALSE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
        press();
        ASSERT_FALSE(window->PauseMode);
        EXPECT_TRUE(window->mp3Player1->IsPlaying() && window->mp3Player2->IsPlaying());
        EXPECT_EQ(window->mp3Player1->Movie()->Volume(), 100);
        EXPECT_EQ(window->mp3Player2->Movie()->Volume(), 200);
        EXPECT_DOUBLE_EQ(window->mp3Player1->Rate(), 1.0);
        EXPECT_DOUBLE_EQ(window->mp3Player2->Rate(), 2.0);
    }
}

// Clearing the list (Remove of its one row, New playlist) or replacing it while a song plays
// stops the song as a user stop: with "Fade-out on Stop/Skip" it fades out first, and nothing
// plays after it.
TEST_F(MainWinPlaybackTest, ClearingOrReplacingTheListFadesTheSongOut)
{
    const QString playlist = tones.Folder() + QStringLiteral("/other.txt");
    enum class How { Remove, Replace, NewPlaylist };
    for (How how : { How::Remove, How::Replace, How::NewPlaylist }) {
        SCOPED_TRACE(static_cast<int>(how));
        const bool replace = how == How::Replace;
        Globals::ResetAll();
        window.reset();
        window = std::make_unique<MainWin>();
        window->Curvolume = 200.0;
        Globals::CurrentPlayer = 2;
        Globals::FadeAcc = 0;
        Globals::ExtFade = 2.0;
        Globals::SmoothFades = true;
        AddTone(440.0, 20);
        const QString path = Globals::SongPath[1];
        if (replace) {
            QFile file(playlist);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("Next\n%1\n<EOF>\n").arg(path).toUtf8());
        }
        Globals::CurrentSong = 0;
        window->StartPlaying();
        clock.Advance(1000);
        if (replace) {
            window->LoadList(FolderItem::FromPath(playlist));
            ASSERT_EQ(Globals::NrOfSongs, 1);
        } else if (how == How::Remove) {
            window->PlayListBox->SetListIndex(0);
            window->KnappRemove_MouseDown(0, 0); // one row: the whole list goes
            window->KnappRemove_MouseUp(0, 0);
            ASSERT_EQ(Globals::NrOfSongs, 0);
        } else {
            window->_FileNewplaylist_Action(); // asks first
            ASSERT_TRUE(TheWarningWin.IsOpen());
            TheWarningWin.Instance()->OKButton_Action();
            ASSERT_EQ(Globals::NrOfSongs, 0);
        }
        EXPECT_TRUE(window->Playing);
        EXPECT_TRUE(window->mp3Player1->IsPlaying());
        clock.Advance(300);
        ASSERT_TRUE(window->mp3Player1->Movie());
        EXPECT_LT(window->mp3Player1->Movie()->Volume(), 200);
        EXPECT_TRUE(window->mp3Player1->IsPlaying());
        clock.Advance(3000);
        EXPECT_FALSE(window->Playing);
        EXPECT_FALSE(window->mp3Player1->Movie() || window->mp3Player2->Movie());
        EXPECT_FALSE(Globals::p1Status || Globals::p2Status);
        EXPECT_EQ(window->CounterTimer->Mode(), Timer::ModeOff);
        clock.Advance(3000);
        EXPECT_FALSE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
    }
}

// Play on an entry whose file has gone opens the cannot-find window while the press is held;
// the window takes its release. Remove there, then Play on an entry whose file is now a
// folder, a pipe, unreadable, empty, a link loop or a file of /proc: the same window says what
// is there, and a playable entry then
// plays at the next press.
TEST_F(MainWinPlaybackTest, AfterTheCannotFindWindowTheNextPressesPlayOrTellAgain)
{
    AddTone(440.0, 5);
    AddTone(660.0, 5);
    AddTone(1000.0, 5);
    const QString a = Globals::SongPath[1];
    const QString b = Globals::SongPath[2];
    const QString spare = tones.Folder() + QStringLiteral("/spare.wav");
    ASSERT_TRUE(QFile::copy(b, spare));
    ASSERT_EQ(::chmod(QFile::encodeName(tones.Folder()).constData(), 0755), 0);
    ASSERT_TRUE(QFile::remove(a));
    window->Widget()->show();
    // A press on Play whose release the window never gets (a window shown over it takes it).
    auto pressPlay = [this] { window->DispatchMouseDown(150, 15); };

    window->PlayListBox->SetListIndex(0);
    pressPlay();
    ASSERT_TRUE(TheSearchWin.IsOpen());
    EXPECT_EQ(TheSearchWin.Instance()->StaticText3->Text(), QStringLiteral("ORVEL could not find this file. Maybe it"));
    TheSearchWin.Instance()->RemoveButton_Action();
    ASSERT_FALSE(TheSearchWin.IsOpen());
    ASSERT_EQ(Globals::NrOfSongs, 2);

    struct Case {
        const char* what;
        std::function<bool()> make;
        const char* firstLine;
        const char* secondLine { nullptr };
        bool ownUser { false }; // as the test runs: the process's memory is open to its own user only
    };
    const Case cases[] = {
        { "folder", [&] { return QDir().mkdir(b); }, "This is a folder now, not a file. Would" },
        { "pipe", [&] { return ::mkfifo(QFile::encodeName(b).constData(), 0644) == 0; }, "This is no longer a plain file (a pipe or" },
        { "unreadable", [&] { return QFile::copy(spare, b) && ::chmod(QFile::encodeName(b).constData(), 0) == 0; },
            "ORVEL cannot read this file:" },
        // There, yet nothing to play: told as what it is, not as a file that has moved.
        { "empty", [&] { QFile file(b); return file.open(QIODevice::WriteOnly); }, "This file is empty (0 bytes). Would you" },
        { "link loop", [&] { return ::symlink(QFile::encodeName(b).constData(), QFile::encodeName(b).constData()) == 0; },
            "ORVEL cannot read this file:", "Too many levels of symbolic links." },
        // A file of /proc: its length reads 0, and reading it fails.
        { "process memory", [&] { return ::symlink("/proc/self/mem", QFile::encodeName(b).constData()) == 0; },
            "This is not a media file ORVEL can play.", nullptr, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().rmdir(b);
        QFile::remove(b);
        ASSERT_TRUE(c.make());
        window->PlayListBox->SetListIndex(0);
        {
            std::optional<Unprivileged> user;
            if (!c.ownUser)
                user.emplace();
            pressPlay();
        }
        ASSERT_TRUE(TheSearchWin.IsOpen());
        EXPECT_EQ(TheSearchWin.Instance()->StaticText3->Text(), QString::fromLatin1(c.firstLine));
        if (c.secondLine)
            EXPECT_EQ(TheSearchWin.Instance()->StaticText4->Text(), QString::fromLatin1(c.secondLine));
        EXPECT_EQ(TheSearchWin.Instance()->EditField1->Text(), b);
        EXPECT_FALSE(TheNixWin.IsOpen());
        EXPECT_FALSE(window->Playing);
        TheSearchWin.Instance()->NoButton_Action();
        ASSERT_FALSE(TheSearchWin.IsOpen());
    }

    window->PlayListBox->SetListIndex(1);
    pressPlay();
    window->DispatchMouseUp(150, 15);
    clock.Advance(500);
    EXPECT_TRUE(window->Playing);
    EXPECT_TRUE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
    QFile::remove(b);
}

// Pause in the user's stop fade completes the stop, whichever way it is given: the button,
// Space in the main window (also what the video window and the movie controller pass on) and
// Space in the audio full-screen display. Nothing starts again and nothing is left paused.
TEST_F(MainWinPlaybackTest, PauseInAUserStopFadeCompletesTheStopFromEveryPath)
{
    const QString space(KeyCodes::Space);
    struct Path {
        const char* what;
        std::function<void(MainWin&)> pause;
    };
    const Path paths[] = {
        { "the Pause button", [](MainWin& w) { w.KnappPause_MouseDown(0, 0); w.KnappPause_MouseUp(0, 0); } },
        { "Space", [&](MainWin& w) { w.Event_KeyDown(space); } },
        { "Space in the audio full-screen display", [&](MainWin& w) {
             w.InitFullscreen();
             ASSERT_TRUE(TheFullScreenWin.Instance());
             TheFullScreenWin.Instance()->Event_KeyDown(space);
         } },
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        Globals::ResetAll();
        window.reset();
        window = std::make_unique<MainWin>();
        window->Curvolume = 200.0;
        Globals::CurrentPlayer = 2;
        Globals::FadeAcc = 0;
        Globals::ExtFade = 2.0;
        Globals::SmoothFades = true;
        AddTone(440.0, 20);
        Globals::CurrentSong = 0;
        window->PlayListBox->SetListIndex(0);
        window->StartPlaying();
        clock.Advance(2000);
        window->UserStopPlaying();
        clock.Advance(300);
        ASSERT_TRUE(window->Playing);
        ASSERT_GT(window->Fading, 0);
        ASSERT_TRUE(window->mp3Player1->Movie());
        const double fadedTo = window->mp3Player1->Movie()->Volume();
        ASSERT_LT(fadedTo, 200);

        path.pause(*window);
        EXPECT_FALSE(window->Playing);
        EXPECT_FALSE(window->PauseMode);
        EXPECT_LE(window->Fading, 0); // no fade left running
        EXPECT_FALSE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
        EXPECT_FALSE(window->mp3Player1->Movie() || window->mp3Player2->Movie());
        EXPECT_FALSE(Globals::p1Status || Globals::p2Status);
        clock.Advance(3000);
        EXPECT_FALSE(window->Playing);
        EXPECT_FALSE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
        if (FullScreenWin* full = TheFullScreenWin.Instance())
            full->Close();
        Window::DeleteClosedWindows();
    }
}

// Once the user's stop fade has run out nothing plays, so Space starts the selected entry,
// whether the stop came from the Stop button or from Return on the playing row, and whether
// Space is given to the main window or to the audio full-screen display; a second Space
// pauses it. (The players' stop events at the end of the fade leave its state behind.)
TEST_F(MainWinPlaybackTest, SpaceAfterAStopFadeStartsTheSelectedEntry)
{
    const QString space(KeyCodes::Space);
    struct Stop {
        const char* what;
        std::function<void(MainWin&)> stop;
    };
    const Stop stops[] = {
        { "the Stop button", [](MainWin& w) { w.KnappStop_MouseDown(0, 0); w.KnappStop_MouseUp(0, 0); } },
        { "Return on the playing row", [](MainWin& w) { w.Event_KeyDown(QString(KeyCodes::Return)); } },
    };
    for (const Stop& stop : stops) {
        for (bool fullScreen : { false, true }) {
            SCOPED_TRACE(std::string(stop.what) + (fullScreen ? ", Space in the full-screen display" : ", Space"));
            Rebuild();
            Globals::FadeAcc = 0;
            Globals::SmoothFades = true;
            AddTone(440.0, 20);
            AddTone(660.0, 20);
            window->PlayListBox->SetListIndex(0);
            window->Event_KeyDown(space);
            ASSERT_GT(Heard(440.0, 1000), 0.1);
            stop.stop(*window);
            ASSERT_GT(window->Fading, 0); // the stop fades
            clock.Advance(3000);
            ASSERT_FALSE(window->Playing);
            ASSERT_LT(Heard(440.0, 500), 0.001);

            window->PlayListBox->SetListIndex(1);
            auto press = [&] {
                if (fullScreen)
                    TheFullScreenWin.Instance()->Event_KeyDown(space);
                else
                    window->Event_KeyDown(space);
            };
            if (fullScreen) {
                window->InitFullscreen();
                ASSERT_TRUE(TheFullScreenWin.Instance());
            }
            press();
            EXPECT_TRUE(window->Playing);
            EXPECT_EQ(Globals::CurrentSong, 1);
            EXPECT_GT(Heard(660.0, 1000), 0.1);
            press();
            EXPECT_TRUE(window->PauseMode);
            EXPECT_LT(HeardAfterCut(660.0, 500), 0.001);
            if (FullScreenWin* full = TheFullScreenWin.Instance())
                full->Close();
            Window::DeleteClosedWindows();
        }
    }
}

// The Pause button is drawn pressed only while paused: a press that completes the user's stop
// fade, one while stopped and one that resumes leave it unpressed; one that pauses leaves it
// pressed. Space (main window, audio full-screen display) draws it the same way.
TEST_F(MainWinPlaybackTest, PauseIsDrawnLitOnlyWhilePaused)
{
    const QColor normal(0, 200, 0), pressed(0, 0, 200), over(200, 200, 0);
    auto solid = [](const QColor& colour) {
        std::shared_ptr<Picture> picture = NewPicture(55, 21);
        picture->Image().fill(colour);
        return picture;
    };
    auto shown = [&] { return window->KnappPause->Image()->Pixel(5, 5); };
    const QString space(KeyCodes::Space);
    struct Path {
        const char* what;
        std::function<void(MainWin&)> press;
    };
    const Path paths[] = {
        { "the Pause button", [](MainWin& w) { w.KnappPause_MouseEnter(); w.KnappPause_MouseDown(0, 0); w.KnappPause_MouseUp(0, 0); } },
        { "Space", [&](MainWin& w) { w.Event_KeyDown(space); } },
        { "Space in the audio full-screen display", [&](MainWin& w) {
             if (!TheFullScreenWin.Instance())
                 w.InitFullscreen();
             ASSERT_TRUE(TheFullScreenWin.Instance());
             TheFullScreenWin.Instance()->Event_KeyDown(space);
         } },
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        Rebuild();
        Globals::zPause1 = solid(normal);
        Globals::zPause2 = solid(pressed);
        Globals::zPause3 = solid(over);
        Globals::FadeAcc = 0;
        Globals::SmoothFades = true;
        AddTone(440.0, 30);
        window->PlayListBox->SetListIndex(0);
        window->KnappPlay_MouseDown(0, 0);
        ASSERT_GT(Heard(440.0, 1000), 0.1);

        // In the user's stop fade: the stop completes.
        window->KnappStop_MouseDown(0, 0);
        window->KnappStop_MouseUp(0, 0);
        clock.Advance(300);
        ASSERT_TRUE(window->Playing);
        path.press(*window);
        EXPECT_FALSE(window->Playing);
        EXPECT_LT(HeardAfterCut(440.0, 500), 0.001);
        EXPECT_NE(shown(), pressed);
        window->KnappPause_MouseExit();

        // While stopped nothing pauses.
        path.press(*window);
        EXPECT_FALSE(window->PauseMode);
        EXPECT_NE(shown(), pressed);
        window->KnappPause_MouseExit();

        // Playing: the press pauses and the button stays pressed; the next resumes.
        window->KnappPlay_MouseDown(0, 0);
        ASSERT_GT(Heard(440.0, 1000), 0.1);
        path.press(*window);
        EXPECT_TRUE(window->PauseMode);
        EXPECT_EQ(shown(), pressed);
        EXPECT_LT(HeardAfterCut(440.0, 500), 0.001);
        path.press(*window);
        EXPECT_FALSE(window->PauseMode);
        EXPECT_NE(shown(), pressed);
        EXPECT_GT(Heard(440.0, 500), 0.1);
        // The pointer-over picture comes back when the pointer comes in again.
        window->KnappPause_MouseExit();
        window->KnappPause_MouseEnter();
        EXPECT_EQ(shown(), over);
        if (FullScreenWin* full = TheFullScreenWin.Instance())
            full->Close();
        Window::DeleteClosedWindows();
    }
}

// A notice that stops playback (the cannot-find window, the unsupported-file notice) ends the
// audio full-screen display as it opens: the display is not left over it, showing a song.
TEST_F(MainWinPlaybackTest, ANoticeThatStopsPlaybackEndsTheAudioFullScreenDisplay)
{
    for (bool missing : { true, false }) {
        SCOPED_TRACE(missing ? "file gone" : "file refused");
        Rebuild();
        AddTone(440.0, 2);
        AddTone(660.0, 2);
        if (missing)
            ASSERT_TRUE(QFile::remove(Globals::SongPath[2]));
        else
            window->PlayListBox->SetCell(1, 2, QStringLiteral("????"));
        Globals::CurrentSong = 0;
        window->StartPlaying();
        window->InitFullscreen();
        ASSERT_TRUE(window->FullScreen());
        auto noticeUp = [&] { return missing ? TheSearchWin.IsOpen() : TheNixWin.IsOpen(); };
        for (int ms = 0; ms < 5000 && !noticeUp(); ms += 5)
            clock.Advance(5);
        ASSERT_TRUE(noticeUp());
        EXPECT_FALSE(window->FullScreen());
        EXPECT_FALSE(TheFullScreenWin.IsOpen());
        EXPECT_FALSE(window->Playing);
        clock.Advance(100);
        EXPECT_FALSE(window->FullScreen());
        EXPECT_FALSE(TheFullScreenWin.IsOpen());
        EXPECT_TRUE(window->MenuBarVisible());
    }
}

// A press on the position bar during the stop fade of a list that was emptied (Remove of its
// one row) or replaced (Load playlist): the song of that list is gone, so nothing is sought
// (not by an entry of the new list either), nothing starts again and the fade ends the stop.
TEST_F(MainWinPlaybackTest, APressOnThePositionBarAfterTheListWasEmptiedOrReplacedStartsNothing)
{
    const QString playlist = tones.Folder() + QStringLiteral("/other.txt");
    const QString other = tones.Write(ToneFormat::Wav, 660.0, 4);
    QFile file(playlist);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("Other\n%1\n<EOF>\n<X-FADES>\n0\n100\n<EOXF>\n<FADES>\n0\n0\n<EOFF>\n"
                              "<TYPES>\nMISC\n<EOT>\n<DURATIONS>\n4\n<EOD>\n")
                   .arg(other)
                   .toUtf8());
    file.close();
    for (bool replace : { false, true }) {
        SCOPED_TRACE(replace ? "replaced" : "emptied");
        Rebuild();
        Globals::FadeAcc = 0;
        Globals::SmoothFades = true;
        AddTone(440.0, 20);
        Globals::CurrentSong = 0;
        window->StartPlaying();
        clock.Advance(1000);
        if (replace) {
            window->LoadList(FolderItem::FromPath(playlist));
            ASSERT_EQ(Globals::NrOfSongs, 1);
        } else {
            window->PlayListBox->SetListIndex(0);
            window->KnappRemove_MouseDown(0, 0);
            window->KnappRemove_MouseUp(0, 0);
            ASSERT_EQ(Globals::NrOfSongs, 0);
        }
        ASSERT_GT(window->Fading, 0);
        const double at = window->mp3Player1->Position();

        if (window->Newbar_MouseDown(150, 5)) {
            window->Newbar_MouseDrag(20, 5); // near the start
            window->Newbar_MouseUp(20, 5);
        }
        EXPECT_GT(window->Fading, 0);
        EXPECT_GE(window->mp3Player1->Position(), at);
        clock.Advance(300);
        ASSERT_TRUE(window->mp3Player1->Movie());
        EXPECT_LT(window->mp3Player1->Movie()->Volume(), 100);
        clock.Advance(3000);
        EXPECT_FALSE(window->Playing);
        EXPECT_FALSE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
        EXPECT_LT(Heard(440.0, 1000), 0.002);
        EXPECT_LT(Heard(660.0, 1000), 0.002);
    }

    // Play on the new list during that fade: its song is the current entry and is sought.
    Rebuild();
    Globals::FadeAcc = 0;
    Globals::SmoothFades = true;
    AddTone(440.0, 20);
    Globals::CurrentSong = 0;
    window->StartPlaying();
    clock.Advance(1000);
    window->LoadList(FolderItem::FromPath(playlist));
    ASSERT_GT(window->Fading, 0);
    window->StartPlaying();
    ASSERT_TRUE(window->Newbar_MouseDown(150, 5));
    window->Newbar_MouseUp(150, 5);
    EXPECT_TRUE(window->mp3Player2->IsPlaying());
    EXPECT_GT(window->mp3Player2->Position(), 1.0);
    EXPECT_GT(Heard(660.0, 300), 0.1);
}

// A press on the position bar in the user's stop fade ends the fade and the song plays on
// after the release: the Play button shows it playing again, as it did before the stop.
TEST_F(MainWinPlaybackTest, ASeekInTheUserStopFadePlaysOnWithPlayDrawnPressed)
{
    auto solid = [](QRgb colour) {
        auto picture = std::make_shared<Picture>(55, 21);
        picture->Image().fill(colour);
        return picture;
    };
    Globals::zPlay1 = solid(qRgb(0, 200, 0));
    Globals::zPlay2 = solid(qRgb(0, 0, 200));
    Globals::zPlay3 = solid(qRgb(200, 200, 0));
    auto playLit = [this] { return window->KnappPlay->Image()->Pixel(5, 5) == QColor(0, 0, 200); };
    Globals::FadeAcc = 0;
    Globals::SmoothFades = true;
    AddTone(440.0, 20);
    window->PlayListBox->SetListIndex(0);
    window->KnappPlay_MouseDown(0, 0);
    window->KnappPlay_MouseUp(0, 0);
    clock.Advance(1000);
    ASSERT_TRUE(playLit());
    window->KnappStop_MouseDown(0, 0);
    window->KnappStop_MouseUp(0, 0);
    ASSERT_GT(window->Fading, 0);
    EXPECT_FALSE(playLit());

    ASSERT_TRUE(window->Newbar_MouseDown(150, 5));
    window->Newbar_MouseUp(150, 5);
    EXPECT_TRUE(window->Playing);
    EXPECT_GT(Heard(440.0, 1000), 0.1);
    EXPECT_TRUE(playLit());
}

// A seek back to the start of a song with a fade-in starts it at the lowest volume: the fade-in
// runs again from there and ends at the song's full volume, as at the song's own start.
TEST_F(MainWinPlaybackTest, ASeekBackToTheStartFadesTheSongInAgain)
{
    AddTone(440.0, 30);
    Globals::FadeIn[1] = 3;
    Globals::CurrentSong = 0;
    window->StartPlaying();
    clock.Advance(6000);
    ASSERT_TRUE(window->mp3Player1->IsPlaying());
    ASSERT_EQ(window->mp3Player1->Movie()->Volume(), 200);

    ASSERT_TRUE(window->Newbar_MouseDown(0, 0));
    window->Newbar_MouseDrag(0, 0);
    window->Newbar_MouseUp(0, 0);
    EXPECT_TRUE(window->mp3Player1->IsPlaying());
    EXPECT_LT(window->mp3Player1->Position(), 1.0);
    EXPECT_EQ(window->mp3Player1->Movie()->Volume(), 1);
    clock.Advance(2000);
    const int midway = window->mp3Player1->Movie()->Volume();
    EXPECT_GT(midway, 1);
    EXPECT_LT(midway, 200);
    clock.Advance(3000);
    EXPECT_EQ(window->mp3Player1->Movie()->Volume(), 200);
}

// A press on the position bar just after the song ended, before the tick has moved on, takes
// the song back into itself: it plays on from there with its player in use again, so that the
// lamp is lit, a pause and a resume take it along, and its next end is handled as any end is
// (the next entry, or the end of playback after the last one).
TEST_F(MainWinPlaybackTest, ASeekJustAfterTheSongEndedPlaysItOnFromThere)
{
    const QString space(KeyCodes::Space);
    struct Case {
        const char* what;
        bool songAfter;
    };
    const Case cases[] = { { "the last song", false }, { "a song with one after it", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        auto solid = [](QRgb colour) {
            auto picture = std::make_shared<Picture>(27, 22);
            picture->Image().fill(colour);
            return picture;
        };
        Globals::zLED1 = solid(qRgb(60, 0, 0));
        Globals::zLED2 = solid(qRgb(0, 250, 0));
        auto lampLit = [&] { return window->GreenLED->Graphics().Pixel(13, 11) == QColor(0, 250, 0); };
        AddTone(440.0, 3);
        if (c.songAfter)
            AddTone(1000.0, 10);
        Globals::CurrentSong = 0;
        window->StartPlaying();
        clock.Advance(3300);
        ASSERT_TRUE(window->Playing && window->Stopped);
        ASSERT_EQ(Globals::CurrentSong, 0);
        ASSERT_FALSE(window->mp3Player1->IsPlaying());
        ASSERT_FALSE(lampLit());

        ASSERT_TRUE(window->Newbar_MouseDown(100, 5)); // 0.95 s into the song
        window->Newbar_MouseUp(100, 5);
        EXPECT_GT(Heard(440.0, 500), 0.1);
        EXPECT_TRUE(lampLit());

        window->Event_KeyDown(space);
        EXPECT_LT(HeardAfterCut(440.0, 300), 0.01);
        window->Event_KeyDown(space);
        EXPECT_GT(Heard(440.0, 500), 0.1);
        EXPECT_EQ(Globals::CurrentSong, 0);
        EXPECT_TRUE(lampLit());

        clock.Advance(1500); // the rest of the song, and the tick after its end
        if (c.songAfter) {
            EXPECT_EQ(Globals::CurrentSong, 1);
            EXPECT_GT(Heard(1000.0, 500), 0.1);
        } else {
            EXPECT_FALSE(window->Playing);
            EXPECT_LT(Heard(440.0, 500), 0.01);
            EXPECT_FALSE(lampLit());
        }
    }
}

// A double-click on the playing entry while it overlaps the song before starts it again and
// cuts both songs at once, the one its own stop fade had just taken too: that fade ends with
// them, and the song started anew fades in and out as its entry says.
TEST_F(MainWinPlaybackTest, ADoubleClickInAnOverlapLeavesTheRestartedSongsFadesAlone)
{
    Globals::FadeAcc = 1;
    Globals::SmoothFades = true;
    AddTone(440.0, 6, 3.0);
    AddTone(1000.0, 4);
    Globals::FadeIn[2] = 1;
    Globals::FadeOut[2] = 2;
    Globals::CurrentSong = 0;
    window->StartPlaying();
    for (int i = 0; i < 50 && Globals::CurrentSong == 0; ++i)
        clock.Advance(100);
    ASSERT_EQ(Globals::CurrentSong, 1);
    ASSERT_TRUE(window->mp3Player1->IsPlaying() && window->mp3Player2->IsPlaying());
    ASSERT_EQ(window->Timer1->Mode(), Timer::ModeSingle);

    window->PlayListBox->SetListIndex(1);
    window->PlayListBox_DoubleClick();
    ASSERT_EQ(Globals::CurrentSong, 1);
    MoviePlayerControl* restarted = Globals::CurrentPlayer == 1 ? window->mp3Player1 : window->mp3Player2;
    MoviePlayerControl* other = Globals::CurrentPlayer == 1 ? window->mp3Player2 : window->mp3Player1;
    ASSERT_TRUE(restarted->IsPlaying());
    EXPECT_FALSE(other->IsPlaying());
    clock.Advance(1200);
    const double full = Heard(1000.0, 300); // its fade-in done
    clock.Advance(1500); // a second into its two-second fade-out
    ASSERT_TRUE(restarted->IsPlaying());
    EXPECT_EQ(window->Fading, 0);
    EXPECT_GE(restarted->Movie()->Volume(), 50);
    EXPECT_LE(restarted->Movie()->Volume(), 150);
    EXPECT_LT(Heard(1000.0, 300), 0.8 * full);
}

// The song before, still sounding in its overlap beside the current one, goes by its own
// entry's settings when an edit of the list moves that entry to another row: a row above both
// removed must not leave it reading the entry now on its old row (another trim end and length
// sent it back into itself at every tick, so that it never ended).
TEST_F(MainWinPlaybackTest, ARowRemovedAboveAnOverlapLeavesTheSongBeforeOnItsOwnEntry)
{
    MoviePlayerControl* before = PlayIntoAnOverlapBelowAShortRow();
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(before->IsPlaying());

    window->PlayListBox->SetListIndex(0);
    window->RemoveSong();
    ASSERT_EQ(Globals::CurrentSong, 1);
    ASSERT_EQ(Globals::NrOfSongs, 2);
    double last = before->Position();
    for (int i = 0; i < 60 && before->IsPlaying(); ++i) {
        clock.Advance(100);
        if (before->IsPlaying()) {
            EXPECT_GE(before->Position(), last - 0.01) << "at " << clock.NowMs() << " ms";
            last = before->Position();
        }
    }
    EXPECT_FALSE(before->IsPlaying()); // ended at its trim end, 8 s
    EXPECT_NEAR(last, 8.0, 0.15);
    EXPECT_LT(HeardAfterCut(440.0, 300), 0.01);
}

// Removing the entry of the song before, while it still sounds beside the current one, ends
// that song as removing the playing entry ends its own; the current song plays on.
TEST_F(MainWinPlaybackTest, RemovingTheEntryOfTheSongBeforeEndsItsOverlap)
{
    MoviePlayerControl* before = PlayIntoAnOverlapBelowAShortRow();
    ASSERT_NE(before, nullptr);
    MoviePlayerControl* current = before == window->mp3Player1 ? window->mp3Player2 : window->mp3Player1;
    ASSERT_TRUE(before->IsPlaying() && current->IsPlaying());
    const double position = current->Position();

    window->PlayListBox->SetListIndex(1);
    window->RemoveSong();
    EXPECT_FALSE(before->IsPlaying());
    ASSERT_EQ(Globals::CurrentSong, 1);
    ASSERT_TRUE(current->IsPlaying());
    EXPECT_NEAR(current->Position(), position, 0.01);
    EXPECT_LT(HeardAfterCut(440.0, 500), 0.01);
    EXPECT_GT(Heard(1000.0, 300), 0.1);
    EXPECT_TRUE(current->IsPlaying());
    EXPECT_EQ(Globals::CurrentSong, 1);
}

// A trim start set with the mixer's button at the second that plays holds back only that
// play's fade-in (the song goes on from there at full level); stopped before it has passed that
// second and started again from the new trim start, the song fades in as ever. (It stayed at
// the fade-in's first step, volume 1 of 200, for the whole song.)
TEST_F(MainWinPlaybackTest, ATrimStartSetWhilePlayingLeavesTheNextStartsFadeIn)
{
    Globals::FadeAcc = 0;
    AddTone(440.0, 10);
    Globals::FadeIn[1] = 2;
    Globals::CurrentSong = 0;
    window->StartPlaying();
    clock.Advance(1600);
    window->ToggleMixer();
    XfadeWin* mixer = TheXfadeWin.Instance();
    ASSERT_NE(mixer, nullptr);
    mixer->tsbutt_Action();
    ASSERT_EQ(Globals::TrimStart[1], 1);
    ASSERT_TRUE(window->KnappStop_MouseDown(0, 0));
    window->KnappStop_MouseUp(0, 0);
    clock.Advance(300);
    ASSERT_FALSE(window->Playing);

    window->StartPlaying();
    ASSERT_TRUE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
    MoviePlayerControl* player = window->mp3Player1->IsPlaying() ? window->mp3Player1 : window->mp3Player2;
    EXPECT_NEAR(player->Position(), 1.0, 0.01);
    clock.Advance(1000);
    EXPECT_GE(player->Movie()->Volume(), 75); // halfway through its two-second fade-in
    EXPECT_LE(player->Movie()->Volume(), 150);
    clock.Advance(1500);
    EXPECT_EQ(player->Movie()->Volume(), 200);
    window->ToggleMixer();
}

// In the audio full-screen display the main window's counter stands still, and with it the
// restart of the tick's sub-second phase at each new second: the tick keeps that phase itself,
// also when its period goes back from a fade's quarter second to a whole one half-way through
// a second, so that the overlap still starts at its time. (The phase ran down for good and the
// next song came in seconds early.)
TEST_F(MainWinPlaybackTest, InTheFullScreenDisplayAnOverlapStartsOnTime)
{
    AddTone(440.0, 10, 2.0);
    AddTone(1000.0, 10);
    Globals::CurrentSong = 0;
    window->StartPlaying();
    MoviePlayerControl* first = Globals::CurrentPlayer == 1 ? window->mp3Player1 : window->mp3Player2;
    window->InitFullscreen();
    window->CounterTimer->SetPeriod(250); // as a fade runs
    clock.Advance(500);
    window->CounterTimer->SetPeriod(1000); // as its end does
    for (int i = 0; i < 120 && Globals::CurrentSong == 0; ++i)
        clock.Advance(100);
    ASSERT_EQ(Globals::CurrentSong, 1);
    EXPECT_GE(first->Position(), 7.0); // at 8 s, within a tick of it
    EXPECT_LE(first->Position(), 9.1);
}

// In random play the entry drawn to follow the playing song stays drawn through every edit
// that moves rows: at the overlap that entry starts, never the playing song again. (The draw
// was kept as a row number: a move or sort that put the playing song on that row made it start
// over its own last seconds, and the drawn entry never played.) Removing or adding an entry
// draws again, as ever, but never the playing song.
TEST_F(MainWinPlaybackTest, InRandomPlayTheDrawnNextEntryFollowsEveryEditThatMovesRows)
{
    struct Edit {
        const char* what;
        int entries;
        std::function<void(MainWin&, int current, int next)> apply;
        bool keepsTheDraw; // false: the edit draws again
    };
    const auto press = [](MainWin& w, int row, bool up) {
        w.PlayListBox->SetListIndex(row);
        if (up) {
            ASSERT_TRUE(w.KnappUpp_MouseDown(0, 0));
            w.KnappUpp_MouseUp(0, 0);
        } else {
            ASSERT_TRUE(w.KnappNer_MouseDown(0, 0));
            w.KnappNer_MouseUp(0, 0);
        }
    };
    // A row that is neither the playing nor the drawn one.
    const auto other = [](int current, int next) {
        int row = 0;
        while (row == current || row == next)
            ++row;
        return row;
    };
    const Edit edits[] = {
        { "two entries, Move Up on the drawn one", 2,
            [&](MainWin& w, int, int next) { press(w, next, next > 0); }, true },
        { "Move Up on the drawn one", 5, [&](MainWin& w, int, int next) { press(w, next, next > 0); }, true },
        { "Move Down on the playing one", 5,
            [&](MainWin& w, int current, int) { press(w, current, current == 4); }, true },
        { "Move Up on the playing one", 5,
            [&](MainWin& w, int current, int) { press(w, current, current > 0); }, true },
        { "held Move Down on the drawn one", 5, [&](MainWin& w, int, int next) {
             w.PlayListBox->SetListIndex(next);
             if (!w.KnappNer_MouseDown(0, 0))
                 return;
             for (int i = 0; i < 8; ++i) {
                 clock.Advance(120);
                 w.KnappNer_MouseDrag(0, 0);
             }
             w.KnappNer_MouseUp(0, 0);
         }, true },
        { "descending sort", 5, [](MainWin& w, int, int) { w.SortDescending(); }, true },
        { "shuffle", 5, [](MainWin& w, int, int) { w.SortScrambled(); }, true },
        { "cut and paste of another row", 5, [&](MainWin& w, int current, int next) {
             w.PlayListBox->SetListIndex(other(current, next));
             w._EditCut_Action();
             w.PlayListBox->SetListIndex(0);
             w._EditPaste_Action();
         }, false },
        { "removal of the drawn one", 5, [](MainWin& w, int, int next) {
             w.PlayListBox->SetListIndex(next);
             w.RemoveSong();
         }, false },
        { "a file added above", 5, [&](MainWin& w, int, int) {
             w.PlayListBox->SetListIndex(0);
             w.AddFiles(std::make_shared<FolderItem>(tones.Write(ToneFormat::Wav, 1200.0, 10)));
         }, false },
    };
    const double frequencies[] = { 300.0, 440.0, 550.0, 700.0, 850.0 };
    std::mt19937 generator { 7 };
    const auto saved = PlaybackEngine::RandomSource();
    const auto savedSort = SortOrders::RandomSource();
    const auto seeded = [&generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); };
    PlaybackEngine::RandomSource() = seeded;
    SortOrders::RandomSource() = seeded;
    const auto restore = qScopeGuard([&] {
        PlaybackEngine::RandomSource() = saved;
        SortOrders::RandomSource() = savedSort;
    });
    for (const Edit& edit : edits) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(::testing::Message() << edit.what << ", round " << round);
            Rebuild();
            Globals::RandomPlay = true;
            Globals::LoopPlay = true;
            for (int i = 0; i < edit.entries; ++i) {
                AddTone(frequencies[i], 10, 3.0);
                Globals::TrimStart[i + 1] = 1;
                Globals::TrimEnd[i + 1] = 8;
            }
            window->PlayListBox->SetListIndex(0);
            window->KnappPlay_MouseDown(0, 0);
            window->KnappPlay_MouseUp(0, 0);
            ASSERT_TRUE(window->Playing);
            const int current = Globals::CurrentSong;
            const int next = Globals::NextRandom;
            ASSERT_NE(next, current);
            ASSERT_GE(next, 0);
            const QString playing = Globals::SongPath[current + 1];
            const QString drawn = Globals::SongPath[next + 1];
            const double playingTone = frequencies[current];
            clock.Advance(1500);

            edit.apply(*window, current, next);
            ASSERT_TRUE(window->Playing);
            ASSERT_EQ(Globals::SongPath[Globals::CurrentSong + 1], playing) << "the current song follows its entry";
            ASSERT_GE(Globals::NextRandom, 0);
            ASSERT_LT(Globals::NextRandom, Globals::NrOfSongs);
            const QString comes = Globals::SongPath[Globals::NextRandom + 1];
            if (edit.keepsTheDraw)
                EXPECT_EQ(comes, drawn) << "the draw stays on its entry";
            EXPECT_NE(comes, playing) << "never the playing song again";
            EXPECT_EQ(window->CheckNextSong(), Globals::SongName[Globals::NextRandom + 1]);

            // The overlap begins 3 s before the trim end at 8 s, 4 s after the start at 1 s;
            // 3 s later the song before has ended and only the one that came sounds.
            for (int i = 0; i < 60 && Globals::SongPath[Globals::CurrentSong + 1] == playing; ++i)
                clock.Advance(100);
            ASSERT_EQ(Globals::SongPath[Globals::CurrentSong + 1], comes);
            MoviePlayerControl* started = Globals::CurrentPlayer == 1 ? window->mp3Player1 : window->mp3Player2;
            ASSERT_TRUE(started->IsPlaying());
            EXPECT_EQ(started->Movie()->Path(), comes);
            clock.Advance(3500);
            EXPECT_LT(Heard(playingTone, 500), 0.01) << "the song before is over";
            EXPECT_TRUE(started->IsPlaying());
        }
    }
}

// The audio full-screen display entered while the list plays: every end of the list leaves
// it and brings the main window back, silent; while looped play goes on, the display stays
// and a song sounds. Each entry sounds once in a pass.
TEST_F(MainWinPlaybackTest, EveryEndOfTheListLeavesTheAudioFullScreenDisplay)
{
    struct Case {
        const char* what;
        bool random;
        bool loop;
    };
    const Case cases[] = {
        { "normal play", false, false },
        { "random play", true, false },
        { "looped play", false, true },
        { "random looped play", true, true },
    };
    const double frequencies[] = { 440.0, 660.0, 880.0 };
    std::mt19937 generator { 11 };
    const auto saved = PlaybackEngine::RandomSource();
    PlaybackEngine::RandomSource() = [&generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); };
    const auto restore = qScopeGuard([&] { PlaybackEngine::RandomSource() = saved; });
    for (const Case& c : cases) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(::testing::Message() << c.what << ", round " << round);
            Rebuild();
            Globals::RandomPlay = c.random;
            Globals::LoopPlay = c.loop;
            for (double frequency : frequencies)
                AddTone(frequency, 2);
            window->Show();
            window->PlayListBox->SetListIndex(0);
            window->KnappPlay_MouseDown(0, 0);
            window->KnappPlay_MouseUp(0, 0);
            ASSERT_TRUE(window->Playing);
            window->_WindowsFullscreenmode_Action();
            ASSERT_TRUE(window->FullScreen());
            ASSERT_TRUE(TheFullScreenWin.IsOpen());

            // Three songs of 2 s, each end taken by the next tick of a second, and time to spare.
            QList<int> started { Globals::CurrentSong };
            for (int ms = 0; ms < 11000; ms += 100) {
                clock.Advance(100);
                if (window->Playing && Globals::CurrentSong != started.last())
                    started << Globals::CurrentSong;
            }
            if (c.loop) {
                EXPECT_TRUE(window->Playing);
                EXPECT_TRUE(window->FullScreen());
                EXPECT_TRUE(TheFullScreenWin.IsOpen());
                EXPECT_FALSE(window->Visible());
                const OfflineSink& sink = audio.Sink();
                const long long from = sink.FrameCount();
                clock.Advance(3000);
                double loudest = 0.0;
                for (double frequency : frequencies)
                    loudest = std::max(loudest, SinkToneAmplitude(sink, frequency, from, sink.FrameCount()));
                EXPECT_GT(loudest, 0.05) << "the list plays on";
                EXPECT_TRUE(window->FullScreen());
                continue;
            }
            QList<int> once = started;
            std::sort(once.begin(), once.end());
            EXPECT_EQ(once, (QList<int> { 0, 1, 2 })) << "each entry once";
            EXPECT_FALSE(window->Playing);
            EXPECT_FALSE(window->FullScreen()) << "the display is left";
            EXPECT_FALSE(TheFullScreenWin.IsOpen());
            EXPECT_TRUE(window->Visible());
            EXPECT_TRUE(window->MenuBarVisible());
            const OfflineSink& sink = audio.Sink();
            const long long from = sink.FrameCount();
            clock.Advance(2000);
            for (double frequency : frequencies)
                EXPECT_LT(SinkToneAmplitude(sink, frequency, from, sink.FrameCount()), 0.01) << "silent after the end";
        }
    }
}

// The last entry of a random pass chosen by the user (Return on its row) has no successor
// drawn; a skip from it in the audio full-screen display ends the pass. Without looped play
// that ends the list, and the display is left as at every other end of the list (it stayed
// up over a stopped player, showing "..."); with looped play a new pass begins and the
// display stays. A stop fade, when one is due, plays the song out in the main window.
TEST_F(MainWinPlaybackTest, ASkipThatEndsTheRandomPassLeavesTheAudioFullScreenDisplay)
{
    struct Case {
        const char* what;
        QChar key;
        bool loop;
        bool smooth;
    };
    const Case cases[] = {
        { "Next", KeyCodes::Right, false, false },
        { "Previous", KeyCodes::Left, false, false },
        { "Next with a stop fade", KeyCodes::Right, false, true },
        { "Next, looped", KeyCodes::Right, true, false },
        { "Previous, looped", KeyCodes::Left, true, false },
    };
    const double frequencies[] = { 440.0, 660.0, 880.0 };
    std::mt19937 generator { 3 };
    const auto saved = PlaybackEngine::RandomSource();
    PlaybackEngine::RandomSource() = [&generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); };
    const auto restore = qScopeGuard([&] { PlaybackEngine::RandomSource() = saved; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        Globals::RandomPlay = true;
        Globals::LoopPlay = c.loop;
        Globals::SmoothFades = c.smooth;
        Globals::FadeAcc = c.smooth ? 0 : 2;
        for (double frequency : frequencies)
            AddTone(frequency, 10);
        // Rows 0 and 1 played in this pass; the user starts row 2.
        window->PlayListBox->SetCell(0, 1, QStringLiteral("\u25CA"));
        window->PlayListBox->SetCell(1, 1, QStringLiteral("\u25CA"));
        window->Show();
        window->PlayListBox->SetListIndex(2);
        window->Event_KeyDown(QString(KeyCodes::Return));
        ASSERT_TRUE(window->Playing);
        ASSERT_EQ(Globals::CurrentSong, 2);
        window->_WindowsFullscreenmode_Action();
        ASSERT_TRUE(TheFullScreenWin.IsOpen());
        clock.Advance(1500);

        TheFullScreenWin.Instance()->Event_KeyDown(QString(c.key));
        clock.Advance(100);
        if (c.loop) {
            EXPECT_TRUE(window->Playing);
            EXPECT_TRUE(window->FullScreen());
            EXPECT_TRUE(TheFullScreenWin.IsOpen());
            EXPECT_GT(Heard(frequencies[Globals::CurrentSong], 500), 0.05) << "a new pass plays";
            continue;
        }
        EXPECT_FALSE(window->FullScreen()) << "the display is left";
        EXPECT_FALSE(TheFullScreenWin.IsOpen());
        EXPECT_TRUE(window->Visible());
        EXPECT_TRUE(window->MenuBarVisible());
        clock.Advance(c.smooth ? 16000 : 100); // the user stop fade runs out
        EXPECT_FALSE(window->Playing);
        EXPECT_FALSE(window->FullScreen());
        const OfflineSink& sink = audio.Sink();
        const long long from = sink.FrameCount();
        clock.Advance(1000);
        for (double frequency : frequencies)
            EXPECT_LT(SinkToneAmplitude(sink, frequency, from, sink.FrameCount()), 0.01) << "silent after the end";
    }
}

} // namespace
