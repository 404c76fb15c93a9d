#include "support/ToneFixtures.h"

#include "media/AudioEngine.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Plays through the real device path (the sound server's client library) into the null sink that the
// test services start, and records the sink's monitor.
TEST(DeviceOutputTest, ToneReachesThePulseAudioSink)
{
    const QByteArray sinkName = qgetenv("ORVEL_TEST_PULSE_SINK");
    if (sinkName.isEmpty() || qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        GTEST_SKIP() << "no test PulseAudio server (run through tools/test-services.sh)";

    ToneFixtures tones;
    auto movie = Movie::Open(tones.Write(ToneFormat::Wav, 441.0, 1.0, 44100, 2, 0.5));
    ASSERT_TRUE(movie);

    QProcess recorder;
    recorder.start(QStringLiteral("parec"),
        { QStringLiteral("-d"), QString::fromUtf8(sinkName + ".monitor"), QStringLiteral("--raw"),
            QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
            QStringLiteral("--channels=2") });
    ASSERT_TRUE(recorder.waitForStarted(5000));

    AudioEngine& engine = AudioEngine::Instance();
    engine.UseDefaultOutput();
    EXPECT_EQ(engine.CurrentOutput(), AudioEngine::Output::Device) << "fell back to the null sink";

    MoviePlayer player;
    QEventLoop loop;
    int stops = 0;
    player.OnStop = [&] {
        ++stops;
        loop.quit();
    };
    player.SetMovie(movie);
    player.Play();
    QTimer::singleShot(5000, &loop, &QEventLoop::quit); // a real-time test: generous limit
    loop.exec();
    EXPECT_EQ(stops, 1) << "the end of the movie arrives through the event loop";
    EXPECT_FALSE(player.IsPlaying());
    // Let the device drain what it still buffers into the monitor.
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
    engine.StopOutput();

    recorder.terminate();
    recorder.waitForFinished(3000);
    const QByteArray recorded = recorder.readAllStandardOutput();
    int peak = 0;
    const auto* samples = reinterpret_cast<const qint16*>(recorded.constData());
    for (qsizetype i = 0; i < recorded.size() / 2; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    EXPECT_GT(recorded.size(), 44100) << "the monitor recorded";
    EXPECT_GT(peak, 8000) << "the recording is not silent";
}

// A sound server that cannot be reached leaves the engine on the null sink at once, and
// playing goes on there.
TEST(DeviceOutputTest, UnreachableServerFallsBackToTheNullSink)
{
    const QByteArray saved = qgetenv("PULSE_SERVER");
    const bool hadServer = qEnvironmentVariableIsSet("PULSE_SERVER");
    QTemporaryDir nowhere;
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(nowhere.filePath(QStringLiteral("no-socket"))));
    AudioEngine& engine = AudioEngine::Instance();
    QElapsedTimer took;
    took.start();
    engine.UseDefaultOutput();
    const qint64 ms = took.elapsed();
    const AudioEngine::Output output = engine.CurrentOutput();
    engine.StopOutput();
    if (hadServer)
        qputenv("PULSE_SERVER", saved);
    else
        qunsetenv("PULSE_SERVER");
    EXPECT_EQ(output, AudioEngine::Output::Null);
    EXPECT_LT(ms, 3000) << "no wait for an absent server";
}

// Without a device the engine still plays in real time on the null sink.
TEST(DeviceOutputTest, NullOutputPacesPlayback)
{
    ToneFixtures tones;
    auto movie = Movie::Open(tones.Write(ToneFormat::Wav, 441.0, 0.3));
    ASSERT_TRUE(movie);
    AudioEngine& engine = AudioEngine::Instance();
    engine.UseNullOutput();
    EXPECT_EQ(engine.CurrentOutput(), AudioEngine::Output::Null);

    MoviePlayer player;
    QEventLoop loop;
    int stops = 0;
    player.OnStop = [&] {
        ++stops;
        loop.quit();
    };
    player.SetMovie(movie);
    player.Play();
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    engine.StopOutput();
    EXPECT_EQ(stops, 1);
    EXPECT_NEAR(player.Position(), 0.3, 0.01);
}

} // namespace
