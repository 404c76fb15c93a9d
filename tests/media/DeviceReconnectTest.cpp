// The device output across a sound server that goes away and comes back: a server of the
// test's own is killed and started again on the same socket.
#include "support/PrivatePulseServer.h"
#include "support/TestServices.h"
#include "support/ToneFixtures.h"

#include "media/AudioEngine.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/MovieTrack.h"
#include "media/Sound.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kLimitMs = 10000; // a real server under a loaded machine: generous

struct ChangeRecorder {
    ChangeRecorder() { AudioEngine::Instance().SetOutputChangeListener([this](const OutputChange& c) { changes.push_back(c); }); }
    ~ChangeRecorder() { AudioEngine::Instance().SetOutputChangeListener(nullptr); }
    std::vector<OutputChange> changes;
};

// Two players of an overlap play on while the server is away: they hold their positions, Stop
// and Play answer at once, and when a new server takes the socket both go on from where they
// were, heard on its sink; their meters read 0 meanwhile. A click made while it is away is not kept to sound late. A server
// that is away at quit does not hold the quit up.
TEST(DeviceReconnectTest, PlayersHoldWhileTheServerIsAwayAndGoOnWhenItReturns)
{
    SKIP_WITHOUT_SERVICE(TestServices::MissingPulseSink());
    ToneFixtures tones;
    const QString low = tones.Write(ToneFormat::Wav, 441.0, 30.0, 44100, 2, 0.3);
    const QString high = tones.Write(ToneFormat::Wav, 1102.5, 30.0, 44100, 2, 0.3);
    PrivatePulseServer server;
    ASSERT_TRUE(server.Start()) << server.Log().toStdString();
    AudioEngine& engine = AudioEngine::Instance();
    ChangeRecorder recorder;
    engine.UseDefaultOutput();
    ASSERT_EQ(engine.CurrentOutput(), AudioEngine::Output::Device);

    MoviePlayer first;
    MoviePlayer second;
    first.SetMovie(Movie::Open(low));
    second.SetMovie(Movie::Open(high));
    const auto meteredTrack = first.Movie()->SoundTrack();
    meteredTrack->SetSoundLevelMeteringEnabled(true);
    const auto level = [&] {
        int channels = 0, left = 0, right = 0;
        meteredTrack->SoundLevelMeterInfo(channels, left, right);
        return left;
    };
    first.Play();
    second.Play();
    ASSERT_TRUE(WaitWithEvents([&] { return second.Position() > 0.5; }, kLimitMs));
    EXPECT_GT(level(), 0);

    server.Kill();
    ASSERT_TRUE(WaitWithEvents([&] { return !recorder.changes.empty(); }, kLimitMs)) << "the loss is told";
    EXPECT_TRUE(recorder.changes[0].lost);
    EXPECT_TRUE(recorder.changes[0].serverGone);
    EXPECT_EQ(recorder.changes[0].server, QStringLiteral("pulseaudio"));
    EXPECT_TRUE(engine.OutputLost());
    EXPECT_EQ(level(), 0) << "the meter shows that nothing is heard";
    const double firstHeld = first.Position();
    const double secondHeld = second.Position();
    // Longer than the pace of the attempts to connect again, which fail meanwhile.
    WaitWithEvents([] { return false; }, 1500);
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_DOUBLE_EQ(first.Position(), firstHeld) << "the position holds while the server is away";
    EXPECT_DOUBLE_EQ(second.Position(), secondHeld);
    QElapsedTimer answered;
    answered.start();
    second.Stop();
    EXPECT_FALSE(second.IsPlaying());
    second.Play();
    EXPECT_LT(answered.elapsed(), 200) << "Stop and Play do not wait for the server";
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_DOUBLE_EQ(second.Position(), secondHeld);
    const auto click = Sound::FromFile(tones.Write(ToneFormat::Wav, 3000.0, 0.5));
    ASSERT_TRUE(click);
    click->Play();
    EXPECT_FALSE(click->IsPlaying());

    ASSERT_TRUE(server.Start()) << server.Log().toStdString();
    ASSERT_TRUE(server.StartRecording());
    ASSERT_TRUE(WaitWithEvents([&] { return recorder.changes.size() >= 2; }, kLimitMs)) << "the return is told";
    QElapsedTimer back;
    back.start();
    EXPECT_FALSE(recorder.changes[1].lost);
    EXPECT_FALSE(engine.OutputLost());
    EXPECT_TRUE(server.HasOwnStream()) << "a stream on the new server";
    ASSERT_TRUE(WaitWithEvents([&] { return first.Position() > firstHeld + 1.0; }, kLimitMs));
    // Neither from the start again nor ahead by the time the server was away.
    const double slack = 0.5 + back.elapsed() / 1000.0;
    EXPECT_GT(first.Position(), firstHeld);
    EXPECT_LT(first.Position(), firstHeld + slack);
    EXPECT_GT(second.Position(), secondHeld + 0.9);
    EXPECT_LT(second.Position(), secondHeld + slack);
    const QByteArray recorded = server.StopRecording();
    EXPECT_GT(RecordedToneAmplitude(recorded, 441.0), 0.05) << "the first player is heard";
    EXPECT_GT(RecordedToneAmplitude(recorded, 1102.5), 0.05) << "the second player is heard";
    EXPECT_LT(RecordedToneAmplitude(recorded, 3000.0), 0.005) << "no late click";

    server.Kill();
    ASSERT_TRUE(WaitWithEvents([&] { return recorder.changes.size() >= 3; }, kLimitMs));
    QElapsedTimer quit;
    quit.start();
    engine.StopOutput();
    EXPECT_LT(quit.elapsed(), 1000) << "the output closes while the server is away";
    EXPECT_FALSE(first.IsPlaying());
}

} // namespace
