// Clips and pictures in the video window, driven through the main window on the offline audio
// output: the end of a clip hands playback on, a clip that stops early plays on, full-screen
// presentations are built and taken down with the blanker, the fades and the exit chain.
#include "support/PrintQString.h"
#include "support/SinkTone.h"
#include "support/ToneFixtures.h"
#include "support/TurnedFixtures.h"
#include "support/VideoFixtures.h"

#include "framework/BevelButton.h"
#include "framework/Clock.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/KeyCodes.h"
#include "framework/ListBox.h"
#include "framework/ManualClock.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Screen.h"
#include "framework/Timer.h"
#include "dialogs/NixWin.h"
#include "mainwindow/MainWin.h"
#include "media/AudioEngine.h"
#include "media/DisplayFader.h"
#include "media/Movie.h"
#include "media/OfflineSink.h"
#include "media/MoviePlayer.h"
#include "mixer/XfadeWin.h"
#include "playback/PlaybackEngine.h"
#include "playlist/PlaylistFile.h"
#include "playlist/TypeUpdateWin.h"
#include "prefs/PrefsWin.h"
#include "state/Globals.h"
#include "state/MpegAudio.h"
#include "support/TempFiles.h"
#include "state/SongArrays.h"
#include "state/TimeText.h"
#include "video/Blanker.h"
#include "video/ExitChain.h"
#include "video/FullScreenWin.h"
#include "video/MovieControl.h"
#include "video/VideoWin.h"
#include "framework/Canvas.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTransform>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>

namespace {

class VideoPresentationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::ResetAll();
        Screen::SetOverride({ Screen(QRect(0, 0, 1024, 768), QRect(0, 22, 1024, 746), 32) });
        window = std::make_unique<MainWin>();
        window->Curvolume = 200.0;
        Globals::CurrentPlayer = 2;
        Globals::FadeAcc = 2;
        Globals::mDisp = std::make_shared<DisplayFader>();
    }

    void TearDown() override
    {
        if (TheDummy.IsOpen())
            TheDummy.Instance()->Close(); // shows dummy2, closed below
        for (Window* w : { static_cast<Window*>(TheVideoWin.Instance()), static_cast<Window*>(TheMovieControl.Instance()),
                 static_cast<Window*>(TheBlanker.Instance()), static_cast<Window*>(TheDummy.Instance()),
                 static_cast<Window*>(TheDummy2.Instance()), static_cast<Window*>(ThePrefsWin.Instance()), static_cast<Window*>(TheXfadeWin.Instance()) })
            if (w)
                w->Close();
        Window::DeleteClosedWindows();
        window.reset();
        Globals::ResetAll();
        Screen::SetOverride({});
    }

    void AddRow(const QString& name, const QString& path, const QString& type, int seconds)
    {
        ASSERT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(name, path, type, seconds, 0)));
        window->PlayListBox->AddRow(QStringList { name, QString(), Globals::TimeCnv(seconds), QString(),
            QString(), QString(), QString() });
    }

    void AddClip(int seconds, double toneHz = 1000.0)
    {
        const QString path = dir.filePath(QStringLiteral("clip%1.mpg").arg(Globals::NrOfSongs + 1));
        VideoFixtures::Clip clip;
        clip.colours.assign(seconds, Qt::red);
        clip.toneHz = toneHz;
        ASSERT_TRUE(VideoFixtures::WriteMpeg1Clip(path, clip));
        AddRow(QStringLiteral("Clip"), path, QStringLiteral("FILM"), seconds);
    }

    void AddTone(double frequency, int seconds)
    {
        AddRow(QStringLiteral("Tone"), tones.Write(ToneFormat::Wav, frequency, seconds), QStringLiteral("MISC"), seconds);
    }

    MoviePlayerControl* Video() const
    {
        VideoWin* video = TheVideoWin.Instance();
        return video ? video->VideoPlayer : nullptr;
    }

    void Start(int row)
    {
        Globals::CurrentSong = row;
        window->StartPlaying();
    }

    // Amplitude of `frequency` in what the output renders over the next `ms` (left channel).
    double Heard(double frequency, int ms)
    {
        const OfflineSink& sink = audio.Sink();
        const long long from = sink.FrameCount();
        clock.Advance(ms);
        return SinkToneAmplitude(sink, frequency, from, sink.FrameCount());
    }

    QTemporaryDir dir;
    ManualClock clock;
    ClockScope scope { clock };
    OfflineAudioScope audio { clock };
    ToneFixtures tones;
    std::unique_ptr<MainWin> window;
};

TEST_F(VideoPresentationTest, AClipThatEndsHandsOnToTheNextSong)
{
    AddClip(3);
    AddTone(440.0, 3);
    Start(0);
    ASSERT_TRUE(window->VideoWinUp);
    ASSERT_NE(Video(), nullptr);
    clock.Advance(100); // the clip starts shortly after its window shows
    EXPECT_TRUE(Video()->IsPlaying());
    EXPECT_GT(Video()->Player().Movie()->Volume(), 0);

    clock.Advance(4000);
    EXPECT_EQ(Globals::CurrentSong, 1);
    EXPECT_TRUE(window->Playing);
    EXPECT_FALSE(window->VideoWinUp); // the song needs no video window
    EXPECT_TRUE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());

    clock.Advance(4000);
    EXPECT_FALSE(window->Playing); // the list is over
}

// A clip sought close to its end plays out to its own end, a few samples short of its whole
// seconds in the list, and that is its end, not a stop before it: the next song follows. (It
// was taken for a stop by the controller and played again at once, over and over, so that the
// list never moved on.)
TEST_F(VideoPresentationTest, AClipSoughtCloseToItsEndStillHandsOnToTheNextSong)
{
    for (const int x : { 150, 240, 254 }) {
        SCOPED_TRACE(x);
        TearDown();
        SetUp();
        AddClip(2);
        AddTone(440.0, 3);
        Start(0);
        clock.Advance(300);
        ASSERT_TRUE(Video()->IsPlaying());
        const int at = x * window->Newbar->Width() / 256;
        ASSERT_TRUE(window->Newbar_MouseDown(at, 2));
        window->Newbar_MouseUp(at, 2);
        clock.Advance(3000);
        EXPECT_EQ(Globals::CurrentSong, 1);
        EXPECT_FALSE(window->VideoWinUp);
        EXPECT_TRUE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
    }
}

TEST_F(VideoPresentationTest, TheWindowHasNoCloseBoxAndOutlivesTheWindowManagersClose)
{
    AddClip(3);
    AddTone(440.0, 3);
    Start(0);
    clock.Advance(500);
    VideoWin* video = TheVideoWin.Instance();
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->Widget()->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    video->Widget()->close(); // Alt+F4
    Window::DeleteClosedWindows();
    EXPECT_TRUE(TheVideoWin.IsOpen());
    EXPECT_TRUE(window->VideoWinUp);
    EXPECT_TRUE(Video()->IsPlaying());

    clock.Advance(4000); // the clip ends and hands on as ever
    EXPECT_EQ(Globals::CurrentSong, 1);
    EXPECT_TRUE(window->Playing);
    EXPECT_FALSE(window->VideoWinUp);
}

TEST_F(VideoPresentationTest, APauseAfterAClipIsCountedDownBeforeTheSong)
{
    AddClip(2);
    AddTone(440.0, 3);
    Globals::Xfade[1] = -2; // two seconds of silence after the clip
    Start(0);
    clock.Advance(3000); // the clip has ended
    EXPECT_EQ(Globals::CurrentSong, 0);
    EXPECT_EQ(window->WaitTimer->Mode(), Timer::ModeMultiple);
    clock.Advance(3000);
    EXPECT_EQ(Globals::CurrentSong, 1);
    EXPECT_TRUE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
}

// A clip begins a moment after its window shows; an entry after a pause between songs begins
// when the countdown is over. A pause or a stop before that holds the entry as it holds a song
// that plays: nothing begins during the pause (the countdown stands still) or after the stop,
// and the end of the pause goes on from where it was.
TEST_F(VideoPresentationTest, APauseOrStopBeforeAnEntryBeginsHoldsIt)
{
    enum class When { ClipOpened, ClipOpenedAfterAGap, CountdownToAClip, CountdownToASong };
    for (When when : { When::ClipOpened, When::ClipOpenedAfterAGap, When::CountdownToAClip, When::CountdownToASong }) {
        for (bool stop : { false, true }) {
            SCOPED_TRACE(testing::Message() << "case " << static_cast<int>(when) << (stop ? ", stop" : ", pause"));
            TearDown();
            SetUp();
            const bool countdown = when == When::CountdownToAClip || when == When::CountdownToASong;
            if (when != When::ClipOpened) {
                AddTone(440.0, 2);
                Globals::Xfade[1] = -3;
            }
            if (when == When::CountdownToASong)
                AddTone(660.0, 3);
            else
                AddClip(3);
            Start(0);
            if (countdown) {
                clock.Advance(3500); // the song has ended; 3 s of silence are being counted
                ASSERT_EQ(window->WaitTimer->Mode(), Timer::ModeMultiple);
            } else {
                for (int ms = 0; ms < 8000 && !window->VideoWinUp; ms += 5)
                    clock.Advance(5);
                ASSERT_TRUE(window->VideoWinUp);
                ASSERT_FALSE(Video()->IsPlaying());
            }
            const int entry = Globals::CurrentSong;
            auto nextBegun = [&] {
                return (Video() && Video()->IsPlaying()) || window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying();
            };

            if (stop) {
                window->UserStopPlaying();
            } else {
                window->KnappPause_MouseDown(0, 0);
                window->KnappPause_MouseUp(0, 0);
            }
            clock.Advance(5000);
            EXPECT_FALSE(nextBegun());
            EXPECT_EQ(Globals::CurrentSong, entry);
            EXPECT_EQ(window->Playing, !stop);
            if (stop)
                continue;
            EXPECT_TRUE(window->PauseMode);
            window->KnappPause_MouseDown(0, 0); // the pause ends: the entry begins, after the
            window->KnappPause_MouseUp(0, 0);   // rest of the countdown
            EXPECT_FALSE(window->PauseMode);
            clock.Advance(countdown ? 3000 : 100);
            EXPECT_EQ(Globals::CurrentSong, when == When::ClipOpened ? 0 : 1);
            EXPECT_TRUE(nextBegun());
        }
    }
}

// A second skip while the first skip's fade-out still runs ("Fade-out on Stop/Skip"): the song
// the first skip faded stops there, also when the second skip goes to a clip (which takes no
// audio player from it); the song the second skip leaves fades out as after one skip.
TEST_F(VideoPresentationTest, ASecondSkipDuringTheFirstSkipsFadeEndsThatFade)
{
    for (bool next : { true, false }) {
        SCOPED_TRACE(next ? "Next" : "Prev");
        TearDown();
        SetUp();
        Globals::FadeAcc = 0;
        Globals::SmoothFades = true;
        if (next) {
            AddTone(440.0, 20);
            AddTone(660.0, 20);
            AddClip(4);
        } else {
            AddClip(4);
            AddTone(660.0, 20);
            AddTone(440.0, 20);
        }
        auto skip = [&] {
            if (next) {
                window->KnappNext_MouseDown(0, 0);
                window->KnappNext_MouseUp(0, 0);
            } else {
                window->KnappPrev_MouseDown(0, 0);
                window->KnappPrev_MouseUp(0, 0);
            }
        };
        Start(next ? 0 : 2);
        clock.Advance(1000);
        skip();
        ASSERT_EQ(Globals::CurrentSong, 1);
        EXPECT_GT(Heard(440.0, 250), 0.01); // fading
        skip();
        ASSERT_EQ(Globals::CurrentSong, next ? 2 : 0);
        clock.Advance(AudioEngine::RampOutFrames * 1000 / AudioEngine::SampleRate + 1); // its ramp-out
        EXPECT_LT(Heard(440.0, 250), 0.002);
        clock.Advance(2000);
        EXPECT_LT(Heard(440.0, 500), 0.002);
        EXPECT_LT(Heard(660.0, 500), 0.002); // its fade is over
        EXPECT_TRUE(Video() && Video()->IsPlaying());
        EXPECT_LE(window->Fading, 0);
        EXPECT_FALSE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
        EXPECT_TRUE(window->Playing);
    }
}

// Pausing a clip while the song before it still sounds in their overlap pauses that song too,
// from the Pause button, Space or the movie controller; the end of the pause resumes both.
TEST_F(VideoPresentationTest, APauseInASongsOverlapIntoAClipSilencesBoth)
{
    enum class Path { PauseButton, Space, MovieController };
    for (Path path : { Path::PauseButton, Path::Space, Path::MovieController }) {
        SCOPED_TRACE(static_cast<int>(path));
        TearDown();
        SetUp();
        AddTone(440.0, 6);
        Globals::Xfade[1] = 3;
        AddClip(4);
        Start(0);
        clock.Advance(3500); // the overlap began at 3 s
        ASSERT_EQ(Globals::CurrentSong, 1);
        ASSERT_TRUE(Video() && Video()->IsPlaying());
        ASSERT_TRUE(window->mp3Player1->IsPlaying());
        auto pause = [&] {
            switch (path) {
            case Path::PauseButton:
                window->KnappPause_MouseDown(0, 0);
                window->KnappPause_MouseUp(0, 0);
                break;
            case Path::Space:
                window->Event_KeyDown(QString(KeyCodes::Space));
                break;
            case Path::MovieController:
                TheMovieControl.Instance()->BevelButton3->Push();
                clock.Advance(1000); // the tick or the pause blink takes the command
                break;
            }
        };
        if (path == Path::MovieController) {
            window->ShowVideoBar();
            ASSERT_TRUE(Globals::MControlUp);
        }
        pause();
        ASSERT_TRUE(window->PauseMode);
        EXPECT_FALSE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying() || Video()->IsPlaying());
        const long long from = audio.Sink().FrameCount() + AudioEngine::MixDelayFrames; // as heard
        clock.Advance(500);
        EXPECT_LT(audio.Sink().Peak(0, from + AudioEngine::RampOutFrames), 0.001f); // after the ramp-out

        pause();
        EXPECT_FALSE(window->PauseMode);
        EXPECT_TRUE(window->mp3Player1->IsPlaying());
        EXPECT_TRUE(Video()->IsPlaying());
        EXPECT_EQ(window->mp3Player1->Movie()->Volume(), 200);
    }
}

TEST_F(VideoPresentationTest, ClipsMoveOnLikeSongsAtTheEndOfTheListAndInLoopedPlay)
{
    AddClip(2);
    AddClip(2);
    Start(0);
    clock.Advance(3000);
    EXPECT_EQ(Globals::CurrentSong, 1);
    EXPECT_TRUE(window->VideoWinUp); // from clip to clip the window stays
    clock.Advance(3000);
    EXPECT_FALSE(window->Playing);
    EXPECT_FALSE(window->VideoWinUp);

    Globals::LoopPlay = true;
    Start(1);
    clock.Advance(3000);
    EXPECT_TRUE(window->Playing);
    EXPECT_EQ(Globals::CurrentSong, 0); // looped back to the first clip
    window->UserStop = true;
    window->StopPlaying();
    EXPECT_FALSE(window->Playing);
    EXPECT_FALSE(window->VideoWinUp);
}

TEST_F(VideoPresentationTest, PicturesFollowEachOtherInTheSlideShowAndHandOnToTheSong)
{
    for (const QColor& colour : { QColor(Qt::red), QColor(Qt::blue) }) {
        const QString path = dir.filePath(QStringLiteral("picture%1.png").arg(Globals::NrOfSongs + 1));
        ASSERT_TRUE(VideoFixtures::WritePicture(path, QSize(80, 60), colour, "PNG"));
        AddRow(QStringLiteral("Picture"), path, QStringLiteral("PICT"), 0);
    }
    AddTone(440.0, 3);
    Globals::SlideShow = true;
    Globals::SlideShowTimeOut = 2; // seconds a picture stays
    Start(0);
    ASSERT_TRUE(window->VideoWinUp);
    EXPECT_TRUE(window->PauseMode); // pictures are shown in pause mode
    EXPECT_EQ(TheVideoWin.Instance()->Title(), QStringLiteral("Picture (80x60)"));
    // The picture is decoded off the event loop; the window shows when it has arrived.
    EXPECT_TRUE(Video()->PicturePending());
    EXPECT_FALSE(TheVideoWin.Instance()->Visible());
    clock.Advance(0);
    EXPECT_TRUE(TheVideoWin.Instance()->Visible());
    EXPECT_EQ(Video()->CurrentFrame().size(), QSize(80, 60));
    clock.Advance(2000);
    EXPECT_EQ(Globals::CurrentSong, 0);
    clock.Advance(500);
    EXPECT_EQ(Globals::CurrentSong, 1);
    clock.Advance(2500);
    EXPECT_EQ(Globals::CurrentSong, 2);
    EXPECT_FALSE(window->PauseMode);
    EXPECT_FALSE(window->VideoWinUp);
    clock.Advance(500);
    EXPECT_TRUE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
}

// A press on the position bar while a picture shows seeks nothing and leaves the players
// alone: the song skipped from fades out under the picture as before. (The press ended that
// fade and stopped the picture's own audio player, which had nothing, so the song sounded on
// under the picture at full volume.)
TEST_F(VideoPresentationTest, APressOnTheBarWhileAPictureShowsLeavesTheSongBeforeFadingOut)
{
    for (bool press : { false, true }) {
        SCOPED_TRACE(press ? "pressed" : "left alone");
        TearDown();
        SetUp();
        Globals::FadeAcc = 0;
        Globals::SmoothFades = true;
        AddTone(440.0, 20);
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        ASSERT_TRUE(VideoFixtures::WritePicture(path, QSize(80, 60), QColor(Qt::red), "PNG"));
        AddRow(QStringLiteral("Picture"), path, QStringLiteral("PICT"), 0);
        Globals::SlideShow = false;
        Start(0);
        clock.Advance(1000);
        window->KnappNext_MouseDown(0, 0);
        window->KnappNext_MouseUp(0, 0);
        ASSERT_EQ(Globals::CurrentSong, 1);
        ASSERT_TRUE(window->VideoWinUp);
        clock.Advance(250);
        EXPECT_GT(Heard(440.0, 250), 0.01); // fading
        if (press && window->Newbar_MouseDown(50, 5))
            window->Newbar_MouseUp(50, 5);
        clock.Advance(4000);
        EXPECT_LT(Heard(440.0, 500), 0.002) << "the song before is faded out under the picture";
        EXPECT_TRUE(window->VideoWinUp);
        EXPECT_TRUE(window->PauseMode);
    }
}

// A picture stopped, or replaced by the next picture, before it has been decoded: its window
// never shows it, and nothing of it arrives later.
TEST_F(VideoPresentationTest, APictureLeftBeforeItArrivesNeverShows)
{
    for (const QColor& colour : { QColor(Qt::red), QColor(Qt::blue) }) {
        const QString path = dir.filePath(QStringLiteral("picture%1.png").arg(Globals::NrOfSongs + 1));
        ASSERT_TRUE(VideoFixtures::WritePicture(path, QSize(80, 60), colour, "PNG"));
        AddRow(QStringLiteral("Picture"), path, QStringLiteral("PICT"), 0);
    }
    AddTone(440.0, 3);

    Start(0);
    ASSERT_TRUE(window->VideoWinUp);
    window->StopPlaying();
    EXPECT_FALSE(window->VideoWinUp);
    clock.Advance(0);
    EXPECT_FALSE(TheVideoWin.IsOpen());

    // The next picture replaces it in the window: only that one shows.
    Start(0);
    Start(1);
    clock.Advance(0);
    ASSERT_TRUE(TheVideoWin.IsOpen());
    EXPECT_TRUE(TheVideoWin.Instance()->Visible());
    EXPECT_TRUE(VideoFixtures::ColoursClose(VideoFixtures::MeanColour(Video()->CurrentFrame()), Qt::blue));
}

TEST_F(VideoPresentationTest, AClipStoppedEarlyPlaysOnAndAPendingRestartIgnoresTheStop)
{
    AddClip(3);
    AddTone(440.0, 3);
    Start(0);
    clock.Advance(1100);
    ASSERT_TRUE(Video()->IsPlaying());
    Video()->Stop(); // not by the program: the clip goes on from where it stopped
    EXPECT_TRUE(Video()->IsPlaying());
    EXPECT_FALSE(window->Stopped);
    EXPECT_FALSE(Globals::MControlUp); // windowed: no controller

    Globals::xmprev = QStringLiteral("PICT");
    VideoWin* video = TheVideoWin.Instance();
    video->stutterfix->SetMode(Timer::ModeSingle);
    Video()->Stop();
    EXPECT_FALSE(Video()->IsPlaying());
    EXPECT_EQ(Globals::xmprev, QStringLiteral("PICT")); // not even the picture record changes
    clock.Advance(10);
    EXPECT_TRUE(Video()->IsPlaying()); // the restart timer plays it again

    window->PauseMode = true; // a pause: nothing but the picture record
    Video()->Stop();
    EXPECT_FALSE(Video()->IsPlaying());
    EXPECT_FALSE(window->Stopped);
    EXPECT_TRUE(Globals::xmprev.isEmpty());
}

TEST_F(VideoPresentationTest, AFullScreenClipIsShownOverTheBlankerAndTakenDownByTheExitChain)
{
    Globals::FullMovie = true;
    Globals::vFades = true;
    Globals::fadeval = 500;
    Globals::PrefsUp = true;
    PrefsWin* prefs = ThePrefsWin.Get();
    prefs->Show();
    AddClip(2);
    Start(0);
    VideoWin* video = TheVideoWin.Instance();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->FullScreen());
    EXPECT_EQ(video->Width(), 1024);
    EXPECT_EQ(video->Height(), 768);
    EXPECT_EQ(video->MouseCursor(), Window::Cursor::Invisible);
    EXPECT_FALSE(Globals::BlankUp); // closed again as soon as the clip was opened
    EXPECT_FALSE(prefs->Visible());  // hidden, not closed, for the presentation
    EXPECT_TRUE(Globals::Fade2Black);
    EXPECT_EQ(Video()->Width(), 768); // the player (16 pixels taller than the picture) fitted
    EXPECT_EQ(Video()->Height(), 768);
    EXPECT_EQ(Video()->Left(), 128);

    clock.Advance(1100); // a full-screen clip starts a second later; the tick fades back in
    EXPECT_FALSE(Globals::Fade2Black);
    EXPECT_TRUE(Video()->IsPlaying());
    EXPECT_FALSE(window->MenuBarVisible());

    clock.Advance(2900); // the clip ends and nothing follows: black, then the chain
    EXPECT_FALSE(window->Playing);
    EXPECT_FALSE(window->VideoWinUp);
    EXPECT_TRUE(window->MenuBarVisible());
    EXPECT_TRUE(TheDummy.IsOpen());
    EXPECT_TRUE(prefs->Visible());
    clock.Advance(25);
    EXPECT_FALSE(TheDummy.IsOpen());
    EXPECT_TRUE(TheDummy2.IsOpen());
    clock.Advance(25);
    EXPECT_FALSE(TheDummy2.IsOpen());
    EXPECT_FALSE(Globals::Fade2Black);
    clock.Advance(600);
    EXPECT_DOUBLE_EQ(Globals::mDisp->Level(), 1.0);
}

TEST_F(VideoPresentationTest, AClickOnAFullScreenClipCallsUpTheControllerAndASecondClickPutsItAway)
{
    Globals::FullMovie = true;
    AddClip(4);
    Start(0);
    clock.Advance(1500);
    VideoWin* video = TheVideoWin.Instance();
    ASSERT_TRUE(Video()->IsPlaying());
    EXPECT_FALSE(video->Event_MouseDown(10, 10));
    EXPECT_EQ(Globals::vpp, 0);
    EXPECT_FALSE(Globals::MControlUp);
    clock.Advance(200);
    ASSERT_TRUE(Globals::MControlUp);
    MovieControl* control = TheMovieControl.Instance();
    EXPECT_EQ(control->Width(), 1019);
    EXPECT_EQ(video->MouseCursor(), Window::Cursor::Arrow);

    video->Event_MouseDown(10, 10);
    EXPECT_FALSE(Globals::MControlUp);
    EXPECT_FALSE(Video()->IsPlaying()); // stopped for the restart ...
    clock.Advance(10);
    EXPECT_TRUE(Video()->IsPlaying()); // ... 10 ms later
    EXPECT_FALSE(window->Stopped);
}

TEST_F(VideoPresentationTest, ClosingTheControllerOfAPausedFullScreenClipLeavesItPaused)
{
    enum class Path { TabAtTheMainWindow, TabAtTheController, CloseBox };
    for (Path path : { Path::TabAtTheMainWindow, Path::TabAtTheController, Path::CloseBox }) {
        SCOPED_TRACE(static_cast<int>(path));
        TearDown();
        SetUp();
        Globals::FullMovie = true;
        AddClip(8);
        Start(0);
        clock.Advance(2500);
        ASSERT_TRUE(Video() && Video()->IsPlaying());
        window->Event_KeyDown(QString(KeyCodes::Tab));
        ASSERT_TRUE(Globals::MControlUp);
        MovieControl* control = TheMovieControl.Instance();
        control->BevelButton3->Push();
        clock.Advance(1000); // the tick carries out the pause
        ASSERT_TRUE(window->PauseMode);
        const double paused = Video()->Position();

        switch (path) {
        case Path::TabAtTheMainWindow:
            window->Event_KeyDown(QString(KeyCodes::Tab));
            break;
        case Path::TabAtTheController:
            control->Event_KeyDown(QString(KeyCodes::Tab));
            break;
        case Path::CloseBox:
            control->Widget()->close();
            break;
        }
        EXPECT_FALSE(Globals::MControlUp);
        EXPECT_LT(Heard(1000.0, 1500), 0.002); // silent, also after the restart's 10 ms
        EXPECT_FALSE(Video()->IsPlaying());
        EXPECT_DOUBLE_EQ(Video()->Position(), paused);
        EXPECT_TRUE(window->PauseMode);

        // Space resumes from where the clip was paused.
        window->Event_KeyDown(QString(KeyCodes::Space));
        EXPECT_FALSE(window->PauseMode);
        EXPECT_TRUE(Video()->IsPlaying());
        EXPECT_NEAR(Video()->Position(), paused, 0.1);
        EXPECT_GT(Heard(1000.0, 500), 0.01);
        Window::DeleteClosedWindows();
    }
}

TEST_F(VideoPresentationTest, MovesAreRememberedOnlyAfterThePlacingSettled)
{
    AddClip(3);
    Start(0);
    VideoWin* video = TheVideoWin.Instance();
    Globals::vtop = -1;
    Globals::vleft = -1;
    video->SetBounds(200, 150, video->Width(), video->Height());
    video->Event_Moved();
    EXPECT_EQ(Globals::vtop, -1); // still the program's own placing
    clock.Advance(250);
    video->SetBounds(210, 160, video->Width(), video->Height());
    video->Event_Moved();
    EXPECT_EQ(Globals::vleft, 210);
    EXPECT_EQ(Globals::vtop, 160);
}

// With window memory on and no place remembered yet (the preferences file of the first quit),
// a tall picture or clip on a 1280 x 1024 screen opens wholly on it with its frame, whole and
// at its own proportions, beside the main window's top as far as the screen allows.
TEST_F(VideoPresentationTest, ATallPictureOrClipAtARememberedPlaceOpensWhollyOnTheScreen)
{
    for (const bool picture : { true, false }) {
        SCOPED_TRACE(picture ? "picture" : "clip");
        TearDown();
        SetUp();
        const QRect screen(0, 0, 1280, 1024);
        Screen::SetOverride({ Screen(screen, screen, 32) });
        window->SetBounds(10, 45, window->Width(), window->Height());
        window->Widget()->show(); // framed as a window manager frames it
        const QMargins frame = window->FrameMargins();
        ASSERT_FALSE(frame.isNull());
        Globals::WinMem = true;
        Globals::vleft = -1;
        Globals::vtop = -1;
        const QSize size = picture ? QSize(600, 1000) : QSize(480, 1200);
        if (picture) {
            const QString path = dir.filePath(QStringLiteral("tall.png"));
            ASSERT_TRUE(VideoFixtures::WritePicture(path, size, Qt::blue, "PNG"));
            AddRow(QStringLiteral("Tall"), path, QStringLiteral("PICT"), 0);
        } else {
            const QString path = dir.filePath(QStringLiteral("tall.mpg"));
            VideoFixtures::Clip clip;
            clip.size = size;
            clip.colours.assign(2, Qt::red);
            ASSERT_TRUE(VideoFixtures::WriteMpeg1Clip(path, clip));
            AddRow(QStringLiteral("Tall"), path, QStringLiteral("FILM"), 2);
        }
        Start(0);
        clock.Advance(0);
        VideoWin* video = TheVideoWin.Instance();
        ASSERT_TRUE(video && video->Visible());
        EXPECT_EQ(video->FrameMargins(), frame);
        const QRect shown(video->Left(), video->Top(), video->Width(), video->Height());
        const QRect outer = shown.marginsAdded(frame);
        EXPECT_TRUE(screen.contains(outer)) << outer.left() << "," << outer.top() << " " << outer.width() << "x" << outer.height();
        EXPECT_EQ(shown.left(), frame.left()); // remembered as left of the screen
        EXPECT_EQ(shown.height(), std::min(size.height(), 1024 - frame.top() - frame.bottom()));
        EXPECT_NEAR(double(shown.width()) / shown.height(), double(size.width()) / size.height(), 0.005);
        EXPECT_EQ(Video()->Width(), shown.width());
        EXPECT_EQ(Globals::vtop, 39); // the default place stays remembered as it was worked out
    }
}

// A phone's clip turned a quarter and a camera's photo turned a quarter: the window, its
// title, the full-screen fit and the picture shown are those of the turned picture.
TEST_F(VideoPresentationTest, TurnedClipsAndPhotosAreShownTurnedInTheWindowAndFullScreen)
{
    using TurnedFixtures::CornersClose;
    using TurnedFixtures::CornersOf;
    for (const bool picture : { false, true }) {
        for (const bool full : { false, true }) {
            SCOPED_TRACE(testing::Message() << (picture ? "photo" : "clip") << (full ? " full screen" : " windowed"));
            TearDown();
            SetUp();
            const QImage stored = TurnedFixtures::QuadrantImage(QSize(320, 240));
            QString path;
            TurnedFixtures::Corners expected;
            if (picture) {
                path = dir.filePath(QStringLiteral("photo.jpg"));
                ASSERT_TRUE(TurnedFixtures::WriteOrientedJpeg(path, stored, 6));
                expected = CornersOf(stored.transformed(QTransform().rotate(90)));
                AddRow(QStringLiteral("Photo"), path, QStringLiteral("PICT"), 0);
                Globals::PictFull = full;
            } else {
                path = dir.filePath(QStringLiteral("phone.mp4"));
                ASSERT_TRUE(TurnedFixtures::WriteQuadrantClip(path, QSize(320, 240), 90));
                expected = CornersOf(TurnedFixtures::ToolFrame(path));
                AddRow(QStringLiteral("Phone"), path, QStringLiteral("FILM"), 1);
                Globals::FullMovie = full;
            }
            Start(0);
            clock.Advance(0);
            VideoWin* video = TheVideoWin.Instance();
            ASSERT_TRUE(video && video->Visible());
            const QRect shown = Video()->PictureRect();
            if (full) {
                EXPECT_EQ(video->Height(), 768);
                EXPECT_GE(shown.height(), 700); // upright, nearly the screen's height
                EXPECT_NEAR(double(shown.width()) / shown.height(), 0.75, 0.01);
            } else {
                EXPECT_EQ(video->Title(), picture ? QStringLiteral("Photo (240x320)") : QStringLiteral("Phone (240x320)"));
                EXPECT_EQ(QSize(video->Width(), video->Height()), QSize(240, 320));
                EXPECT_EQ(shown.size(), QSize(240, 320));
            }
            const QImage frame = Video()->CurrentFrame();
            EXPECT_EQ(frame.size(), shown.size());
            EXPECT_TRUE(CornersClose(CornersOf(frame), expected));
        }
    }
}

// Random and looped play through pictures and songs with the Next button: every press shows
// the entry the name line named as coming, also where a random cycle wraps after a picture,
// and no entry follows itself.
TEST_F(VideoPresentationTest, RandomLoopedNextShowsTheComingEntryAndNeverTheSameTwice)
{
    for (int i = 1; i <= 3; ++i) {
        const QString path = dir.filePath(QStringLiteral("picture%1.png").arg(i));
        ASSERT_TRUE(VideoFixtures::WritePicture(path, QSize(80, 60), Qt::blue, "PNG"));
        AddRow(QStringLiteral("Picture %1").arg(i), path, QStringLiteral("PICT"), 0);
        AddRow(QStringLiteral("Tone %1").arg(i), tones.Write(ToneFormat::Wav, 300.0 * i, 60), QStringLiteral("MISC"), 60);
    }
    Globals::RandomPlay = true;
    Globals::LoopPlay = true;
    struct RestoredSource {
        std::function<double()> saved = PlaybackEngine::RandomSource();
        ~RestoredSource() { PlaybackEngine::RandomSource() = saved; }
    } restored;
    auto generator = std::make_shared<std::mt19937>(1);
    PlaybackEngine::RandomSource() = [generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(*generator); };
    window->KnappPlay_MouseDown(0, 0);
    window->KnappPlay_MouseUp(0, 0);
    for (int press = 0; press < 40; ++press) {
        SCOPED_TRACE(press);
        clock.Advance(300);
        ASSERT_TRUE(window->Playing);
        const QString before = window->CurName;
        const QString coming = window->CheckNextSong();
        window->KnappNext_MouseDown(0, 0);
        window->KnappNext_MouseUp(0, 0);
        clock.Advance(0);
        EXPECT_EQ(window->CurName, coming);
        EXPECT_NE(window->CurName, before);
    }
}

TEST_F(VideoPresentationTest, TheBlankerCoversTheScreenAndBeepsAtKeys)
{
    Blanker* blanker = TheBlanker.Get();
    blanker->Show();
    EXPECT_TRUE(Globals::BlankUp);
    EXPECT_EQ(blanker->Left(), 0);
    EXPECT_EQ(blanker->Top(), 0);
    EXPECT_TRUE(blanker->FullScreen());
    EXPECT_EQ(blanker->BackColor(), QColor(0, 0, 0));
    const int beeps = Dialogs::BeepCount();
    EXPECT_FALSE(blanker->Event_KeyDown(QStringLiteral("a")));
    EXPECT_FALSE(blanker->Event_KeyDown(QString(QChar(27))));
    EXPECT_EQ(Dialogs::BeepCount(), beeps + 2);
    blanker->Close();
    EXPECT_FALSE(Globals::BlankUp);
}

TEST_F(VideoPresentationTest, AnInterruptingNoticeTakesThePresentationDown)
{
    Globals::FullMovie = true;
    AddClip(3);
    Start(0);
    clock.Advance(1500);
    TheBlanker.Get()->Show();
    window->ShowVideoBar();
    ASSERT_TRUE(Globals::MControlUp && Globals::BlankUp && window->VideoWinUp);
    TheNixWin.Get()->Show(); // the unsupported-file sheet
    EXPECT_FALSE(Globals::MControlUp);
    EXPECT_FALSE(Globals::BlankUp);
    EXPECT_FALSE(window->VideoWinUp);
    EXPECT_FALSE(TheMovieControl.IsOpen() || TheBlanker.IsOpen() || TheVideoWin.IsOpen());
    TheNixWin.Instance()->Close();
}

TEST_F(VideoPresentationTest, TheExitChainBringsBackThePreferencesButNotTheMixer)
{
    Globals::PrefsUp = true;
    PrefsWin* prefs = ThePrefsWin.Get();
    prefs->Hide();
    XfadeWin* mixer = TheXfadeWin.Get();
    mixer->Show();
    ASSERT_TRUE(Globals::xWinUp);
    mixer->Hide();
    TheDummy.Get()->Show();
    EXPECT_TRUE(prefs->Visible());
    EXPECT_FALSE(mixer->Visible()); // hidden for the presentation, and left so
    EXPECT_TRUE(Globals::xWinUp);
    EXPECT_EQ(TheDummy.Instance()->Top(), 0);
    TheDummy.Get()->Show(); // shown again while open: the same window, the same timer
    clock.Advance(25);
    EXPECT_FALSE(TheDummy.IsOpen());
    ASSERT_TRUE(TheDummy2.IsOpen());
    clock.Advance(25);
    EXPECT_FALSE(TheDummy2.IsOpen());
}


// A full-screen picture fades the screen to black as it opens; a skip to a song leaves the
// screen to come back with the song's first tick. A song stopped before that tick (at once,
// or after a pause) brings the screen back all the same: nothing is left dark once stopped.
TEST_F(VideoPresentationTest, AStopBeforeTheFirstTickOfASongAfterAFullScreenPictureBringsTheScreenBack)
{
    const QString space(KeyCodes::Space);
    const QString returnKey(KeyCodes::Return);
    struct Case {
        const char* what;
        std::function<void(MainWin&)> stop;
    };
    const Case cases[] = {
        { "Stop at once", [](MainWin& w) { w.UserStopPlaying(); } },
        { "Space, then Return", [&](MainWin& w) { w.Event_KeyDown(space); w.Event_KeyDown(returnKey); } },
    };
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(VideoFixtures::WritePicture(path, QSize(80, 60), Qt::blue, "PNG"));
    AddRow(QStringLiteral("Picture"), path, QStringLiteral("PICT"), 0);
    AddTone(440.0, 20);
    Globals::PictFull = true;
    Globals::vFades = true;
    Globals::fadeval = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Globals::mDisp->SetLevel(1.0);
        Start(0);
        ASSERT_TRUE(Globals::Fade2Black);
        window->Event_KeyDown(QString(KeyCodes::Right));
        ASSERT_EQ(Globals::CurrentSong, 1);
        ASSERT_TRUE(window->Playing);
        c.stop(*window);
        ASSERT_FALSE(window->Playing);
        clock.Advance(2000);
        EXPECT_FALSE(Globals::Fade2Black);
        EXPECT_DOUBLE_EQ(Globals::mDisp->Level(), 1.0);
        window->PlayListBox->SetListIndex(0);
    }
}

// A presentation stays up between a picture and a clip that follows it. Which entry follows
// is decided when the picture ends, not when it started: a clip taken out of the list meanwhile
// leaves a song to follow, and the picture's window goes before the song plays.
TEST_F(VideoPresentationTest, APictureHandsOnToTheEntryThatNowFollowsIt)
{
    Globals::PictFull = true;
    Globals::FullMovie = true;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(VideoFixtures::WritePicture(path, QSize(80, 60), Qt::blue, "PNG"));
    AddRow(QStringLiteral("Picture"), path, QStringLiteral("PICT"), 0);
    AddClip(3);
    AddTone(440.0, 20);
    Start(0);
    clock.Advance(500);
    ASSERT_TRUE(TheVideoWin.IsOpen());
    window->PlayListBox->SetListIndex(1);
    window->Event_KeyDown(QString(KeyCodes::Backspace));
    ASSERT_EQ(Globals::NrOfSongs, 2);
    ASSERT_EQ(Globals::SongType[2], QStringLiteral("MISC"));

    window->Event_KeyDown(QString(KeyCodes::Right));
    clock.Advance(500);
    ASSERT_EQ(Globals::CurrentSong, 1);
    EXPECT_TRUE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
    EXPECT_FALSE(window->VideoWinUp);
    EXPECT_FALSE(TheVideoWin.IsOpen());
    EXPECT_FALSE(Globals::BlankUp);
    window->UserStopPlaying();
    clock.Advance(3000);
    EXPECT_FALSE(window->Playing);
    EXPECT_FALSE(TheVideoWin.IsOpen());
}

// Space in the audio full-screen display does to a picture what it does in the main window:
// a picture holds playback while it shows and is never resumed like a paused song (the display
// resumed it: with full-screen pictures on its window then closed, and the program showed
// playing with nothing shown and nothing playing until the user stopped it).
TEST_F(VideoPresentationTest, SpaceInTheAudioFullScreenDisplayLeavesAPictureHolding)
{
    AddTone(440.0, 20);
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(VideoFixtures::WritePicture(path, QSize(80, 60), Qt::blue, "PNG"));
    AddRow(QStringLiteral("Picture"), path, QStringLiteral("PICT"), 0);
    AddTone(880.0, 20);
    Start(0);
    clock.Advance(500);
    window->InitFullscreen();
    ASSERT_TRUE(TheFullScreenWin.IsOpen());
    window->Event_KeyDown(QString(KeyCodes::Right)); // to the picture, in its window
    ASSERT_EQ(Globals::CurrentSong, 1);
    ASSERT_TRUE(window->PauseMode);
    Globals::PictFull = true;
    if (FullScreenWin* full = TheFullScreenWin.Instance(); full && full->Visible())
        full->Event_KeyDown(QString(KeyCodes::Space));
    else
        window->Event_KeyDown(QString(KeyCodes::Space));
    clock.Advance(2000);
    EXPECT_TRUE(window->Playing);
    EXPECT_TRUE(window->PauseMode);
    EXPECT_TRUE(window->VideoWinUp);
    EXPECT_TRUE(TheVideoWin.IsOpen());
    window->Event_KeyDown(QString(KeyCodes::Right)); // on to the song
    clock.Advance(500);
    EXPECT_EQ(Globals::CurrentSong, 2);
    EXPECT_TRUE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
}

// A list written by an older version, or cut short, lacks later sections; its entries are
// inspected again after the load. Whatever sections are left, a clip plays in its window, also
// one whose bytes read as MPEG audio frames (as the MPEG-1 files of the ffmpeg tool do), a
// picture shows in the window and a song plays as a song.
TEST_F(VideoPresentationTest, EntriesOfAListLackingLaterSectionsPlayAsTheirKind)
{
    Globals::CreateBitsTable(); // as at start-up
    const QString mpg = dir.filePath(QStringLiteral("tool clip.mpg"));
    const QString mp4 = dir.filePath(QStringLiteral("tool clip.mp4"));
    const QString png = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(VideoFixtures::WriteToolClip(mpg, QSize(160, 120), 3, 1000.0));
    ASSERT_TRUE(VideoFixtures::WriteToolClip(mp4, QSize(160, 120), 3, 1000.0));
    ASSERT_TRUE(VideoFixtures::WritePicture(png, QSize(80, 60), Qt::blue, "PNG"));
    // The stretch of the clip that reads as MPEG audio.
    ASSERT_EQ(Globals::DetectMpegAudio(ReadBytes(mpg)).verdict, MpegDetection::Verdict::Mpeg);
    struct Item {
        QString path;
        QString type;
    };
    const Item items[] = { { mpg, QStringLiteral("FILM") }, { mp4, QStringLiteral("FILM") },
        { png, QStringLiteral("PICT") }, { tones.Write(ToneFormat::Wav, 440.0, 3), QStringLiteral("MISC") } };
    std::vector<Globals::SongEntry> entries;
    for (const Item& item : items)
        entries.push_back(Globals::NewSongEntry(QFileInfo(item.path).fileName(), item.path, item.type, 3, 0));
    const QList<QByteArray> full = PlaylistFile::Format(entries, QString()).split('\n');
    // The file up to the line `last`, without the lines from `skipFrom` to `skipTo`.
    auto cut = [&](const char* last, const char* skipFrom = nullptr, const char* skipTo = nullptr) {
        QByteArray bytes;
        bool skipping = false;
        for (const QByteArray& line : full) {
            skipping = skipping || (skipFrom && line == skipFrom);
            if (!skipping)
                bytes += line + '\n';
            skipping = skipping && !(skipTo && line == skipTo);
            if (line == last)
                break;
        }
        return bytes;
    };
    struct Layout {
        const char* what;
        QByteArray bytes;
    };
    const Layout layouts[] = {
        { "names only", cut("<EOF>") },
        { "to <X-FADES>", cut("<EOXF>") },
        { "to <FADES>", cut("<EOFF>") },
        { "to <TYPES>", cut("<EOT>") },
        { "to <DURATIONS>", cut("<EOD>") },
        { "older: <X-FADES>, <TYPES>, <DURATIONS>", cut("<EOD>", "<FADES>", "<EOFF>") },
        { "to <PITCHES>", cut("<EOP>") },
        { "to <EQ>", cut("<EOQ>") },
        { "to <TRIM>", cut("<EOTR>") },
        { "to <KBPS>", cut("<EOKBPS>") },
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        QFile file(dir.filePath(QStringLiteral("list.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(layout.bytes);
        file.close();
        window->PlayListName.clear();
        Globals::Changed = false;
        Dialogs::QueueFileAnswer(FolderItem::FromPath(file.fileName()));
        window->KnappLoad_MouseDown(0, 0);
        if (TypesUpdated* notice = TheTypesUpdated.Instance())
            notice->PushButton1_Action(); // Later
        ASSERT_EQ(Globals::NrOfSongs, 4);
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(items[row].path.toStdString());
            const bool visual = items[row].type != QStringLiteral("MISC");
            Start(row);
            clock.Advance(500);
            EXPECT_EQ(Globals::SongType[row + 1], items[row].type);
            EXPECT_EQ(window->VideoWinUp, visual);
            if (items[row].type == QStringLiteral("FILM")) {
                EXPECT_TRUE(Video() && Video()->IsPlaying());
            }
            EXPECT_EQ(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying(), !visual);
            window->UserStop = true;
            window->StopPlaying();
            clock.Advance(1500);
        }
    }
}

// An entry that could not be measured before ("where?": its file was missing) is inspected
// again when it is played: a clip whose bytes read as MPEG audio frames is still a clip.
TEST_F(VideoPresentationTest, AClipInspectedAgainAtItsStartPlaysInItsWindow)
{
    Globals::CreateBitsTable(); // as at start-up
    const QString mpg = dir.filePath(QStringLiteral("tool clip.mpg"));
    ASSERT_TRUE(VideoFixtures::WriteToolClip(mpg, QSize(160, 120), 3, 1000.0));
    ASSERT_EQ(Globals::DetectMpegAudio(ReadBytes(mpg)).verdict, MpegDetection::Verdict::Mpeg);
    AddRow(QStringLiteral("tool clip.mpg"), mpg, QString(), 0);
    window->PlayListBox->SetCell(0, 2, QStringLiteral("where?"));
    Start(0);
    clock.Advance(500);
    EXPECT_EQ(Globals::SongType[1], QStringLiteral("FILM"));
    EXPECT_EQ(Globals::SongDuration[1], 3);
    EXPECT_TRUE(window->VideoWinUp);
    EXPECT_TRUE(Video() && Video()->IsPlaying());
    EXPECT_FALSE(window->mp3Player1->IsPlaying() || window->mp3Player2->IsPlaying());
}

// A clip whose file is cut short ahead of the play position while it plays ends where its file
// ends: the name line says which file could not be read further, the next entry follows, or the
// list is over; also a clip with no sound track, whose pictures are all that is read of it.
// (The stop at the cut was taken for an early stop and the clip played again, and before that
// its pictures stood still in silence until the clip's length.)
TEST_F(VideoPresentationTest, AClipCutShortWhileItPlaysIsToldAndHandsOn)
{
    struct Case {
        const char* name;
        bool fullScreen;
        bool next; // a song follows
        const char* file { "cut clip.mp4" };
        double toneHz { 1000.0 }; // 0: no sound track
    };
    const Case cases[] = {
        { "windowed, a song follows", false, true },
        { "windowed, end of the list", false, false },
        { "full screen, a song follows", true, true },
        { "silent, windowed, a song follows", false, true, "silent clip.mp4", 0.0 },
        { "silent, full screen, end of the list", true, false, "silent clip.mp4", 0.0 },
        { "silent MPEG-1, windowed, a song follows", false, true, "silent clip.mpg", 0.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Globals::FullMovie = c.fullScreen;
        const QString path = dir.filePath(QLatin1String(c.file));
        // Without sound its pictures take the file's bytes.
        ASSERT_TRUE(VideoFixtures::WriteToolClip(path, QSize(160, 120), 10, c.toneHz, c.toneHz == 0.0));
        AddRow(QStringLiteral("Cut"), path, QStringLiteral("FILM"), 10);
        if (c.next)
            AddTone(440.0, 8);
        const QString told = QStringLiteral(">> Could not read further: ") + QLatin1String(c.file);
        Start(0);
        clock.Advance(2000);
        ASSERT_TRUE(Video() && Video()->IsPlaying());
        // To its first 3 seconds or so (the clip's index lies at the file's end).
        ASSERT_TRUE(QFile::resize(path, QFile(path).size() * 3 / 10));
        const auto cutAt = clock.NowMs();
        while (window->VideoWinUp && clock.NowMs() - cutAt < 9000)
            clock.Advance(100);
        EXPECT_LT(clock.NowMs() - cutAt, 5000); // at the cut, not at the clip's length
        EXPECT_FALSE(Globals::MControlUp);
        EXPECT_EQ(window->iCurName, told);
        EXPECT_EQ(window->Playing, c.next);
        if (c.next) {
            EXPECT_EQ(Globals::CurrentSong, 1);
            EXPECT_GT(Heard(440.0, 1000), 0.1);
        }
        clock.Advance(3000); // the message times out
        EXPECT_EQ(window->iCurName, c.next ? QFileInfo(Globals::SongPath[2]).fileName() : QStringLiteral("Playlist: <no name>"));
    }
}

} // namespace
