// The mix near and above full scale, through the whole path (decoder, player, engine, limiter)
// into the offline output: what plays within full scale comes out as the file holds it, scaled
// by the volume alone; what goes over is held at full scale without bending the waveform; and
// files with more than two channels are mixed down within full scale.
#include "support/FfmpegTool.h"
#include "support/Spectrum.h"
#include "support/ToneFixtures.h"

#include "framework/ManualClock.h"
#include "media/AudioEngine.h"
#include "media/Limiter.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/OfflineSink.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kFrequency = 1000.0;

class FullScaleMixTest : public ::testing::Test {
protected:
    FullScaleMixTest()
        : scope(clock)
    {
    }

    OfflineSink& sink() { return scope.Sink(); }

    // A 1 kHz sine in a 32-bit float WAV, as ToneFixtures writes it: sample n is
    // float(amplitude * sin(2 pi f n / 44100)).
    std::shared_ptr<Movie> FloatSine(double amplitude)
    {
        ToneSpec spec;
        spec.frequency = kFrequency;
        spec.seconds = 0.6;
        spec.amplitude = amplitude;
        spec.floatWav = true;
        auto movie = Movie::Open(tones.Write(ToneFormat::Wav, spec));
        EXPECT_TRUE(movie);
        return movie;
    }

    // Starts the players together and plays `ms`; returns the first frame rendered for them.
    long long PlayFor(std::initializer_list<MoviePlayer*> players, int ms)
    {
        const long long start = sink().FrameCount();
        for (MoviePlayer* player : players)
            player->Play();
        clock.Advance(ms);
        return start;
    }

    ManualClock clock;
    OfflineAudioScope scope;
    ToneFixtures tones;
};

double Db(double amplitude)
{
    return std::pow(10.0, amplitude / 20.0);
}

TEST_F(FullScaleMixTest, SoundUpToFullScalePassesScaledOnlyByTheVolume)
{
    struct Case {
        double peakDb;
        int volume; // 256 unity; 255 the master volume at its top with the song at 100 %
    };
    const Case cases[] = {
        { -0.5, 256 }, { -0.1, 256 }, { -0.01, 256 }, { 0.0, 256 },
        { -0.1, 255 }, { -0.01, 255 }, { 0.0, 255 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.peakDb << " dBFS at volume " << c.volume);
        const double amplitude = Db(c.peakDb);
        auto movie = FloatSine(amplitude);
        movie->SetVolume(c.volume);
        MoviePlayer player;
        player.SetMovie(movie);
        const long long start = PlayFor({ &player }, 400);
        // Heard after the limiter's look-ahead, sample for sample.
        const long long first = start + Limiter::DelayFrames;
        const float gain = static_cast<float>(c.volume) / 256.0f;
        double largestError = 0.0;
        for (long long n = 0; n < 44100 * 3 / 10; ++n) {
            const float file = static_cast<float>(amplitude * std::sin(2.0 * M_PI * kFrequency * n / 44100.0));
            const float expected = file * gain;
            largestError = std::max({ largestError, std::fabs(static_cast<double>(sink().Sample(first + n, 0) - expected)),
                std::fabs(static_cast<double>(sink().Sample(first + n, 1) - expected)) });
        }
        EXPECT_LE(largestError, 1e-7);
        EXPECT_LT(SinkThdN(sink(), 0, first + 4410, 8820, kFrequency), -130.0);
        player.Stop();
        clock.Advance(50);
        sink().Clear();
    }
}

TEST_F(FullScaleMixTest, SoundDrivenOverFullScaleIsHeldCleanly)
{
    // 3.5 dB over full scale: by the volume (the top of the scale), or by two players that
    // overlap with the same sound.
    const double over = Db(3.5);
    auto loud = FloatSine(over * 256 / 510);
    loud->SetVolume(510);
    MoviePlayer alone;
    alone.SetMovie(loud);

    auto one = FloatSine(over / 2);
    auto two = FloatSine(over / 2);
    MoviePlayer first, second;
    first.SetMovie(one);
    second.SetMovie(two);

    const std::initializer_list<MoviePlayer*> ways[] = { { &alone }, { &first, &second } };
    for (const auto& players : ways) {
        SCOPED_TRACE(players.size());
        const long long start = PlayFor(players, 500);
        EXPECT_LE(sink().Peak(0, start, start + 22050), Limiter::Ceiling);
        EXPECT_LE(sink().Peak(1, start, start + 22050), Limiter::Ceiling);
        // Held near full scale, not pushed far below it, and still a sine.
        const long long steady = start + 4410;
        EXPECT_GT(sink().Peak(0, steady, steady + 8820), 0.97f);
        EXPECT_LT(SinkThdN(sink(), 0, steady, 8820, kFrequency), -40.0);
        EXPECT_LT(SinkThdN(sink(), 1, steady, 8820, kFrequency), -40.0);
        for (MoviePlayer* player : players)
            player->Stop();
        clock.Advance(50);
        sink().Clear();
    }
}

TEST_F(FullScaleMixTest, ChannelsBeyondStereoAreMixedDownWithinFullScale)
{
    // 5.1 (front left, front right, centre, LFE, back left, back right), each channel a 1 kHz
    // sine at half scale or silent. The normalised down-mix takes centre and back at -3 dB,
    // leaves out the LFE, and scales each side by 1 / (1 + 2 x 0.707).
    const double sum = 1.0 + 2.0 * M_SQRT1_2;
    struct Case {
        const char* name;
        const char* channels;
        double left;
        double right;
    };
    const Case cases[] = {
        { "every channel", "S|S|S|S|S|S", 0.5, 0.5 },
        { "front right only", "0|S|0|0|0|0", 0.0, 0.5 / sum },
        { "centre only", "0|0|S|0|0|0", 0.5 * M_SQRT1_2 / sum, 0.5 * M_SQRT1_2 / sum },
        { "LFE only", "0|0|0|S|0|0", 0.0, 0.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tones.Folder() + QStringLiteral("/surround-%1.wav").arg(&c - cases);
        const QString expressions = QString::fromLatin1(c.channels).replace(
            QLatin1Char('S'), QStringLiteral("0.5*sin(2*PI*1000*t)"));
        ASSERT_TRUE(RunFfmpeg({ QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("aevalsrc=%1:c=5.1:s=44100:d=0.6").arg(expressions), QStringLiteral("-c:a"),
            QStringLiteral("pcm_f32le"), path }));
        auto movie = Movie::Open(path);
        ASSERT_TRUE(movie);
        movie->SetVolume(256);
        MoviePlayer player;
        player.SetMovie(movie);
        const long long start = PlayFor({ &player }, 500);
        const long long from = start + 4410;
        const long long to = from + 8820;
        EXPECT_NEAR(sink().Peak(0, from, to), c.left, 1e-5);
        EXPECT_NEAR(sink().Peak(1, from, to), c.right, 1e-5);
        for (int channel = 0; channel < 2; ++channel) {
            if (sink().Peak(channel, from, to) > 0.0f) {
                EXPECT_LT(SinkThdN(sink(), channel, from, 8820, kFrequency), -120.0) << "channel " << channel;
            }
        }
        player.Stop();
        clock.Advance(50);
        sink().Clear();
    }
}

}
