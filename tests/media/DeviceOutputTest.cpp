#include "support/ToneFixtures.h"
#include "support/TestServices.h"

#include "media/AudioEngine.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Whether the sound server holds this process's playback stream paused (corked); nullopt
// when the process has no stream.
std::optional<bool> OwnStreamCorked()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), { QStringLiteral("list"), QStringLiteral("sink-inputs") });
    if (!pactl.waitForFinished(5000))
        return std::nullopt;
    const QString owner = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    bool corked = false;
    for (const QString& raw : QString::fromLocal8Bit(pactl.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("Sink Input #")))
            corked = false;
        else if (line.startsWith(QLatin1String("Corked:")))
            corked = line.endsWith(QLatin1String("yes"));
        else if (line == owner)
            return corked;
    }
    return std::nullopt;
}

// Runs the event loop until `player` stops or `limitMs` passes; whether it stopped.
bool PlayToTheEnd(MoviePlayer& player, int limitMs)
{
    QEventLoop loop;
    bool stopped = false;
    player.OnStop = [&] {
        stopped = true;
        loop.quit();
    };
    player.Play();
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    player.OnStop = nullptr;
    return stopped;
}

// Runs the event loop until `done` holds or `limitMs` passes.
template <typename Done>
bool WaitFor(Done done, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs) {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

// An idle output stops asking for sound (the program does not wake for silence), and the next
// Play brings it back: on the device the server holds the stream corked, on the null sink the
// engine's clock stands still; a second tone plays to its end on both.
TEST(DeviceOutputTest, IdleOutputRestsUntilTheNextPlay)
{
    ToneFixtures tones;
    const QString path = tones.Write(ToneFormat::Wav, 441.0, 0.2);
    const bool device = !qEnvironmentVariableIsEmpty("PULSE_SERVER");
    AudioEngine& engine = AudioEngine::Instance();
    for (const bool useDevice : { false, true }) {
        if (useDevice && !device)
            continue;
        SCOPED_TRACE(useDevice ? "device" : "null sink");
        useDevice ? engine.UseDefaultOutput() : engine.UseNullOutput();
        ASSERT_EQ(engine.CurrentOutput(), useDevice ? AudioEngine::Output::Device : AudioEngine::Output::Null);

        MoviePlayer first;
        first.SetMovie(Movie::Open(path));
        ASSERT_TRUE(PlayToTheEnd(first, 5000));
        ASSERT_TRUE(WaitFor([&] { return engine.MixIdle(); }, 5000)) << "a second of silence makes the mix idle";
        const qint64 restingAt = engine.RenderedFrames();
        WaitFor([] { return false; }, 300);
        EXPECT_LE(engine.RenderedFrames() - restingAt, AudioEngine::SampleRate / 5) << "the output rests";
        if (useDevice) {
            EXPECT_EQ(OwnStreamCorked(), std::optional<bool>(true));
        }

        MoviePlayer second;
        second.SetMovie(Movie::Open(path));
        QElapsedTimer took;
        took.start();
        EXPECT_TRUE(PlayToTheEnd(second, 5000)) << "the next Play wakes the output";
        EXPECT_FALSE(engine.MixIdle());
        if (useDevice) {
            EXPECT_EQ(OwnStreamCorked(), std::optional<bool>(false));
        } else {
            EXPECT_GE(took.elapsed(), 150) << "played in real time";
        }
        engine.StopOutput();
    }
}

// Plays through the real device path (the sound server's client library) into the null sink that the
// test services start, and records the sink's monitor.
TEST(DeviceOutputTest, ToneReachesThePulseAudioSink)
{
    SKIP_WITHOUT_SERVICE(TestServices::MissingPulseSink());
    const QByteArray sinkName = qgetenv("ORVEL_TEST_PULSE_SINK");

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
