// The system's output volume: the sound server's default sink, read and set through libpulse,
// tried on the null sink of tools/test-services.sh and read back with pactl; and the program's
// access to it, on a stand-in.
#include "media/AudioEngine.h"
#include "media/PulseOutputVolume.h"
#include "media/SystemVolume.h"
#include "support/FakeOutputVolume.h"
#include "support/TestServices.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pulse/volume.h>

#include <cmath>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString TestSink()
{
    return qEnvironmentVariable("ORVEL_TEST_PULSE_SINK");
}

bool Pactl(const QStringList& arguments, QString* output = nullptr)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), arguments);
    if (!pactl.waitForFinished(5000) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromLocal8Bit(pactl.readAllStandardOutput());
    return true;
}

// The test sink's channel volumes as pactl reports them ("front-left: 45875 /  70% / ...").
std::vector<int> SinkChannels()
{
    QString output;
    if (!Pactl({ QStringLiteral("get-sink-volume"), TestSink() }, &output))
        return {};
    std::vector<int> channels;
    static const QRegularExpression channel(QStringLiteral(":\\s*(\\d+)\\s*/"));
    for (auto match = channel.globalMatch(output); match.hasNext();)
        channels.push_back(match.next().captured(1).toInt());
    return channels;
}

bool SetSinkPercent(const QStringList& percents)
{
    return Pactl(QStringList { QStringLiteral("set-sink-volume"), TestSink() } + percents);
}

class SinkVolumeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_SERVICE(TestServices::MissingPulseSink());
        ASSERT_TRUE(Pactl({ QStringLiteral("set-default-sink"), TestSink() }));
        ASSERT_EQ(SinkChannels().size(), 2u);
    }
    void TearDown() override { SetSinkPercent({ QStringLiteral("100%") }); }

    PulseOutputVolume sink;
};

// A level is the sink's volume as the desktop shows it in per cent: 0.7 is 70 %
// (PA_VOLUME_NORM × 0.7), read from the loudest channel.
TEST_F(SinkVolumeTest, ReadsAndSetsTheDefaultSinkAsTheDesktopShowsIt)
{
    ASSERT_TRUE(SetSinkPercent({ QStringLiteral("60%") }));
    ASSERT_TRUE(sink.Read().has_value());
    EXPECT_NEAR(*sink.Read(), 0.6, 1.0 / PA_VOLUME_NORM);

    const int seventy = int(std::lround(0.7 * PA_VOLUME_NORM));
    const struct {
        double level;
        std::vector<int> channels;
    } cases[] = {
        { 0.7, { seventy, seventy } },
        { 0.0, { 0, 0 } },
        { 1.0, { int(PA_VOLUME_NORM), int(PA_VOLUME_NORM) } },
        { 1.5, { int(PA_VOLUME_NORM), int(PA_VOLUME_NORM) } }, // never beyond full
        { -1.0, { 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_TRUE(sink.Write(c.level));
        EXPECT_EQ(SinkChannels(), c.channels);
        ASSERT_TRUE(sink.Read().has_value());
        EXPECT_NEAR(*sink.Read(), c.channels.front() / double(PA_VOLUME_NORM), 1e-9);
    }
    EXPECT_FALSE(sink.Write(std::nan("")));
    EXPECT_EQ(SinkChannels(), (std::vector<int> { 0, 0 }));

    // A sink raised beyond full reads as it is.
    ASSERT_TRUE(SetSinkPercent({ QStringLiteral("150%") }));
    EXPECT_NEAR(*sink.Read(), 1.5, 1.0 / PA_VOLUME_NORM);
}

// Every channel is set and the balance kept: the loudest channel takes the level, the others
// their share of it; a sink silent on every channel has no balance left and all take the level.
TEST_F(SinkVolumeTest, SettingKeepsTheBalance)
{
    ASSERT_TRUE(SetSinkPercent({ QStringLiteral("40%"), QStringLiteral("80%") }));
    EXPECT_NEAR(*sink.Read(), 0.8, 1.0 / PA_VOLUME_NORM);
    EXPECT_TRUE(sink.Write(0.5));
    std::vector<int> channels = SinkChannels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_NEAR(channels[0], PA_VOLUME_NORM / 4, 2);
    EXPECT_EQ(channels[1], int(PA_VOLUME_NORM / 2));

    ASSERT_TRUE(SetSinkPercent({ QStringLiteral("0%") }));
    EXPECT_TRUE(sink.Write(0.3));
    const int thirty = int(std::lround(0.3 * PA_VOLUME_NORM));
    EXPECT_EQ(SinkChannels(), (std::vector<int> { thirty, thirty }));
}

// The program's own stream volume is the master volume: setting the system's volume reaches the
// sink and leaves the program's output level alone.
TEST_F(SinkVolumeTest, TheProgramSetsTheSinkNotItsOwnOutput)
{
    struct UseTheServer {
        UseTheServer() : before(SystemVolume::Use(std::make_unique<PulseOutputVolume>())) {}
        ~UseTheServer() { SystemVolume::Use(std::move(before)); }
        std::unique_ptr<SystemOutputVolume> before;
    } server;
    ASSERT_TRUE(SetSinkPercent({ QStringLiteral("100%") }));
    EXPECT_TRUE(SystemVolume::SetVolume(0.4));
    const int forty = int(std::lround(0.4 * PA_VOLUME_NORM));
    EXPECT_EQ(SinkChannels(), (std::vector<int> { forty, forty }));
    EXPECT_EQ(SystemVolume::Tenths(), 4);
    EXPECT_DOUBLE_EQ(AudioEngine::Instance().OutputVolume(), 1.0);
}

// No server, or one that never answers: nothing read, nothing set, and the caller is back
// within the time limit; a server that let it pass is not waited for again at once.
TEST(PulseOutputVolume, AMissingOrSilentServerAnswersNothingInTime)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PulseOutputVolume missing("unix:" + folder.filePath(QStringLiteral("none")).toUtf8());
    EXPECT_FALSE(missing.Read().has_value());
    EXPECT_FALSE(missing.Write(0.5));

    // A socket that takes connections (its backlog does) and never says a word.
    const QByteArray path = folder.filePath(QStringLiteral("silent")).toUtf8();
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(bind(silent, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    const int limitMs = 400;
    PulseOutputVolume hung("unix:" + path, limitMs);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(hung.Read().has_value());
    EXPECT_GE(elapsed.elapsed(), limitMs);
    EXPECT_FALSE(hung.Write(0.5));
    EXPECT_FALSE(hung.Read().has_value());
    EXPECT_LT(elapsed.elapsed(), 2 * limitMs);
    close(silent);
}

// What the program reads: tenths to the nearest, a level beyond full counting as full, -1 for
// no answer; what it sets is held to 0..1, NaN is not set.
TEST(SystemVolume, TenthsAndLevelsPassedOn)
{
    ScopedFakeOutputVolume fake;
    const struct {
        double level;
        int tenths;
    } reads[] = { { 0.0, 0 }, { 0.34, 3 }, { 0.35, 4 }, { 0.96, 10 }, { 1.0, 10 }, { 1.5, 10 } };
    for (const auto& r : reads) {
        fake->level = r.level;
        EXPECT_EQ(SystemVolume::Tenths(), r.tenths) << r.level;
    }
    const struct {
        double set;
        double level;
    } writes[] = { { 0.25, 0.25 }, { -0.5, 0.0 }, { 1.5, 1.0 }, { 0.7, 0.7 } };
    for (const auto& w : writes) {
        EXPECT_TRUE(SystemVolume::SetVolume(w.set));
        EXPECT_DOUBLE_EQ(fake->level, w.level) << w.set;
    }
    EXPECT_FALSE(SystemVolume::SetVolume(std::nan("")));
    EXPECT_DOUBLE_EQ(fake->level, 0.7);

    fake->refusing = true;
    EXPECT_EQ(SystemVolume::Tenths(), -1);
    EXPECT_FALSE(SystemVolume::Volume().has_value());
    EXPECT_FALSE(SystemVolume::SetVolume(0.2));
}

} // namespace
