// The playback engine on the real output: two songs with an overlap play through the main
// window's players and the event loop into the PulseAudio null sink of the test services,
// whose monitor is recorded.
#include "support/NameLineFit.h"
#include "support/PrivatePulseServer.h"
#include "support/ToneFixtures.h"
#include "support/TestServices.h"

#include "framework/ListBox.h"
#include "framework/MoviePlayerControl.h"
#include "mainwindow/MainWin.h"
#include "media/AudioEngine.h"
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "state/TimeText.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Puts two songs of `seconds` each, tones of 441 and 1102.5 Hz, in `window`'s list, the first
// overlapping the second by `overlap` seconds, and starts the first at full volume.
void StartTwoOverlappingTones(MainWin& window, ToneFixtures& tones, int seconds, double overlap)
{
    window.Curvolume = 255.0;
    Globals::CurrentPlayer = 2;
    Globals::FadeAcc = 0;
    const double frequencies[] = { 441.0, 1102.5 };
    for (int i = 0; i < 2; ++i) {
        const QString path = tones.Write(ToneFormat::Wav, frequencies[i], seconds);
        ASSERT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(QStringLiteral("Tone %1").arg(i), path,
            QStringLiteral("MISC"), seconds, 0)));
        window.PlayListBox->AddRow(QStringList { QStringLiteral("Tone %1").arg(i), QString(),
            Globals::TimeCnv(seconds), QString(), QString(), QString(), QString() });
    }
    Globals::Xfade[1] = overlap;
    Globals::CurrentSong = 0;
    window.StartPlaying();
    ASSERT_TRUE(window.Playing);
}

// Starts a sound server of the test's own, which it may kill and start again, and sends the
// engine's output to it.
void PlayOnPrivateServer(PrivatePulseServer& server)
{
    ASSERT_TRUE(server.Start()) << server.Log().toStdString();
    AudioEngine::Instance().UseDefaultOutput();
    ASSERT_EQ(AudioEngine::Instance().CurrentOutput(), AudioEngine::Output::Device);
}

TEST(DevicePlayback, OverlappingSongsReachTheSink)
{
    SKIP_WITHOUT_SERVICE(TestServices::MissingPulseSink());
    const QByteArray sinkName = qgetenv("ORVEL_TEST_PULSE_SINK");

    Globals::ResetAll();
    ToneFixtures tones;
    QProcess recorder;
    recorder.start(QStringLiteral("parec"),
        { QStringLiteral("-d"), QString::fromUtf8(sinkName + ".monitor"), QStringLiteral("--raw"),
            QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"), QStringLiteral("--channels=2") });
    ASSERT_TRUE(recorder.waitForStarted(5000));
    AudioEngine::Instance().UseDefaultOutput();
    {
        MainWin window;
        ASSERT_NO_FATAL_FAILURE(StartTwoOverlappingTones(window, tones, 2, 1.0));

        QElapsedTimer waited;
        waited.start();
        bool overlapped = false;
        while (window.Playing && waited.elapsed() < 10000) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
            overlapped = overlapped || (Globals::p1Status && Globals::p2Status);
        }
        EXPECT_FALSE(window.Playing) << "the list ended";
        EXPECT_TRUE(overlapped) << "the songs overlapped";
        EXPECT_EQ(Globals::CurrentSong, 1);
        QEventLoop drain;
        QTimer::singleShot(400, &drain, &QEventLoop::quit);
        drain.exec();
    }
    AudioEngine::Instance().StopOutput();
    recorder.terminate();
    recorder.waitForFinished(3000);
    const QByteArray recorded = recorder.readAllStandardOutput();
    EXPECT_GT(recorded.size() / 4, 44100 * 2);
    EXPECT_GT(RecordedToneAmplitude(recorded, 441.0), 0.02);
    EXPECT_GT(RecordedToneAmplitude(recorded, 1102.5), 0.02);
    Globals::ResetAll();
}

// The sound server goes away in an overlap and comes back: the name line says so each time,
// both players hold their positions meanwhile, and on the new server the overlap goes on from
// there and the list plays to its end, heard on the new server's sink.
TEST(DevicePlayback, AnOverlapAcrossASoundServerRestartGoesOnFromWhereItWas)
{
    SKIP_WITHOUT_SERVICE(TestServices::MissingPulseSink());
    constexpr int kLimitMs = 10000;
    Globals::ResetAll();
    ToneFixtures tones;
    PrivatePulseServer server;
    ASSERT_NO_FATAL_FAILURE(PlayOnPrivateServer(server));
    QByteArray recorded;
    {
        MainWin window;
        ASSERT_NO_FATAL_FAILURE(StartTwoOverlappingTones(window, tones, 5, 4.0));
        MoviePlayerControl& first = *window.mp3Player1;
        MoviePlayerControl& second = *window.mp3Player2;
        ASSERT_TRUE(WaitWithEvents([&] { return Globals::p1Status && Globals::p2Status && second.Position() > 0.3; }, kLimitMs))
            << "the songs overlap";

        server.Kill();
        const QString gone = QStringLiteral(">> PulseAudio went away: no sound");
        ASSERT_TRUE(WaitWithEvents([&] { return window.iCurName == gone; }, kLimitMs)) << window.iCurName.toStdString();
        EXPECT_TRUE(NameLineShowsWhole(gone));
        const double firstHeld = first.Position();
        const double secondHeld = second.Position();
        WaitWithEvents([] { return false; }, 1500);
        EXPECT_TRUE(window.Playing);
        EXPECT_TRUE(first.IsPlaying() && second.IsPlaying()) << "both players of the overlap wait";
        EXPECT_DOUBLE_EQ(first.Position(), firstHeld);
        EXPECT_DOUBLE_EQ(second.Position(), secondHeld);

        ASSERT_TRUE(server.Start()) << server.Log().toStdString();
        ASSERT_TRUE(server.StartRecording());
        const QString back = QStringLiteral(">> Sound lost: PulseAudio was away");
        ASSERT_TRUE(WaitWithEvents([&] { return window.iCurName == back; }, kLimitMs)) << window.iCurName.toStdString();
        EXPECT_TRUE(NameLineShowsWhole(back));
        ASSERT_TRUE(WaitWithEvents([&] { return second.Position() > secondHeld + 0.5; }, kLimitMs));
        EXPECT_GT(first.Position(), firstHeld) << "the first song goes on in the overlap";
        EXPECT_LT(second.Position(), secondHeld + 2.0) << "from where it was";
        EXPECT_TRUE(WaitWithEvents([&] { return !window.Playing; }, 3 * kLimitMs)) << "the list ends";
        EXPECT_EQ(Globals::CurrentSong, 1);
        WaitWithEvents([] { return false; }, 400);
        recorded = server.StopRecording();
    }
    AudioEngine::Instance().StopOutput();
    EXPECT_GT(RecordedToneAmplitude(recorded, 441.0), 0.01) << "the first song is heard on the new server";
    EXPECT_GT(RecordedToneAmplitude(recorded, 1102.5), 0.02) << "the second song is heard on the new server";
    Globals::ResetAll();
}

TEST(DevicePlayback, TheNameLineTellsWhetherSoundWasLostWhileTheSoundServerWasAway)
{
    SKIP_WITHOUT_SERVICE(TestServices::MissingPulseSink());
    constexpr int kLimitMs = 10000;
    Globals::ResetAll();
    ToneFixtures tones;
    PrivatePulseServer server;
    ASSERT_NO_FATAL_FAILURE(PlayOnPrivateServer(server));
    const QString gone = QStringLiteral(">> PulseAudio went away: no sound");
    {
        MainWin window;
        ASSERT_NO_FATAL_FAILURE(StartTwoOverlappingTones(window, tones, 20, 0.0));

        // Paused the whole time the server is away: nothing was lost.
        window.Event_KeyDown(QStringLiteral(" "));
        ASSERT_TRUE(window.PauseMode);
        server.Kill();
        ASSERT_TRUE(WaitWithEvents([&] { return window.iCurName == gone; }, kLimitMs)) << window.iCurName.toStdString();
        ASSERT_TRUE(server.Start()) << server.Log().toStdString();
        const QString back = QStringLiteral(">> PulseAudio is back");
        ASSERT_TRUE(WaitWithEvents([&] { return window.iCurName == back; }, kLimitMs)) << window.iCurName.toStdString();
        EXPECT_TRUE(NameLineShowsWhole(back));

        // A song started while the server is away is told why it is not heard, and its sound
        // is told lost at the return.
        window.Event_KeyDown(QStringLiteral(" "));
        ASSERT_FALSE(window.PauseMode);
        window.StopPlaying();
        ASSERT_FALSE(window.Playing);
        server.Kill();
        ASSERT_TRUE(WaitWithEvents([&] { return window.iCurName == gone; }, kLimitMs)) << window.iCurName.toStdString();
        window.NameFieldUpdate(window.CurName);
        Globals::CurrentSong = 1;
        window.StartPlaying();
        ASSERT_TRUE(window.Playing);
        EXPECT_EQ(window.iCurName, gone) << "a start while the server is away says why nothing sounds";
        ASSERT_TRUE(server.Start()) << server.Log().toStdString();
        const QString lost = QStringLiteral(">> Sound lost: PulseAudio was away");
        ASSERT_TRUE(WaitWithEvents([&] { return window.iCurName == lost; }, kLimitMs)) << window.iCurName.toStdString();
    }
    AudioEngine::Instance().StopOutput();
    Globals::ResetAll();
}

} // namespace
