#include "support/FfmpegTool.h"
#include "support/Spectrum.h"
#include "support/ToneFixtures.h"

#include "framework/Clock.h"
#include "framework/ManualClock.h"
#include "media/AudioEngine.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/MovieTrack.h"
#include "media/OfflineSink.h"
#include "media/RampOutVoice.h"
#include "media/VideoFrameSource.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <new>
#include <vector>

namespace {

// Magnitude of one frequency in a channel of the rendered sound (Goertzel), as an amplitude.
double ToneAmplitude(const OfflineSink& sink, int channel, double frequency, long long from,
    long long to)
{
    const double w = 2.0 * M_PI * frequency / AudioEngine::SampleRate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (long long i = from; i < to; ++i) {
        const double s0 = sink.Sample(i, channel) + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(to - from);
}

// The largest change from one sample to the next in a channel over [from, to).
double LargestStep(const OfflineSink& sink, int channel, long long from, long long to)
{
    double largest = 0.0;
    for (long long i = std::max(from, 1LL); i < std::min(to, sink.FrameCount()); ++i)
        largest = std::max<double>(largest, std::fabs(sink.Sample(i, channel) - sink.Sample(i - 1, channel)));
    return largest;
}

// Rising zero crossings per second in a channel over [from, to).
double Frequency(const OfflineSink& sink, int channel, long long from, long long to)
{
    int crossings = 0;
    for (long long i = from + 1; i < to; ++i) {
        if (sink.Sample(i - 1, channel) < 0.0f && sink.Sample(i, channel) >= 0.0f)
            ++crossings;
    }
    return crossings * static_cast<double>(AudioEngine::SampleRate) / static_cast<double>(to - from);
}

class MoviePlayerTest : public ::testing::Test {
protected:
    MoviePlayerTest()
        : scope(clock)
    {
    }

    std::shared_ptr<Movie> Tone(double frequency, double seconds, double amplitude = 0.5,
        ToneFormat format = ToneFormat::Wav)
    {
        ToneSpec spec;
        spec.frequency = frequency;
        spec.seconds = seconds;
        spec.amplitude = amplitude;
        return Open(format, spec);
    }

    std::shared_ptr<Movie> Open(ToneFormat format, const ToneSpec& spec)
    {
        const QString path = tones.Write(format, spec);
        EXPECT_FALSE(path.isEmpty());
        auto movie = Movie::Open(path);
        EXPECT_TRUE(movie);
        return movie;
    }

    // Plays `movie` on `player` for `ms` and returns the first frame rendered for it.
    long long PlayFor(MoviePlayer& player, const std::shared_ptr<Movie>& movie, int ms)
    {
        player.SetMovie(movie);
        const long long start = sink().FrameCount();
        player.Play();
        clock.Advance(ms);
        return start;
    }

    OfflineSink& sink() { return scope.Sink(); }

    ManualClock clock;
    OfflineAudioScope scope;
    ToneFixtures tones;
};

TEST_F(MoviePlayerTest, MovieVolumeOnTheUnityScaleWithLimiter)
{
    struct Case {
        int volume;
        double amplitude;
        double expectedPeak;
    };
    const Case cases[] = {
        { 0, 0.5, 0.0 },
        { 1, 0.5, 0.5 / 256 },
        { 128, 0.5, 0.25 },
        { 256, 0.5, 0.5 },
        { 510, 0.3, 0.3 * 510 / 256 }, // amplified, still below the limiter's ceiling
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        auto movie = Tone(441.0, 0.5, c.amplitude);
        movie->SetVolume(c.volume);
        MoviePlayer player;
        const long long start = PlayFor(player, movie, 300);
        EXPECT_NEAR(sink().Peak(0, start + 441, start + 441 * 20), c.expectedPeak, 0.003);
        EXPECT_NEAR(sink().Peak(1, start + 441, start + 441 * 20), c.expectedPeak, 0.003);
    }

    // 0.8 at volume 510 would reach 1.59: the limiter holds it at full scale, still louder
    // than unity.
    auto loud = Tone(441.0, 0.5, 0.8);
    loud->SetVolume(510);
    MoviePlayer player;
    const long long start = PlayFor(player, loud, 300);
    const float peak = sink().Peak(0, start, start + 441 * 25);
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.9f);
    EXPECT_GT(sink().Rms(0, start + 4410, start + 441 * 25), 0.8 / std::sqrt(2.0) * 1.1);
}

TEST_F(MoviePlayerTest, BalanceAttenuatesTheFarSide)
{
    struct Case {
        int balance;
        double left;
        double right;
    };
    const Case cases[] = {
        { 0, 0.5, 0.5 },
        { -128, 0.5, 0.0 },
        { 128, 0.0, 0.5 },
        { 64, 0.25, 0.5 },
        { -32, 0.5, 0.375 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        clock.Advance(10); // the last case's player, gone mid-tone, ramps out first
        auto movie = Tone(441.0, 0.3);
        movie->Track(1)->SetSoundBalance(c.balance);
        MoviePlayer player;
        const long long start = PlayFor(player, movie, 200);
        EXPECT_NEAR(sink().Peak(0, start, start + 4410), c.left, 0.003);
        EXPECT_NEAR(sink().Peak(1, start, start + 4410), c.right, 0.003);
    }
}

TEST_F(MoviePlayerTest, RateChangesPitchAndDurationTogether)
{
    struct Case {
        double rate;
        double playedMs; // how long one second of sound lasts
    };
    const Case cases[] = { { 1.0, 1000 }, { 2.0, 500 }, { 0.5, 2000 }, { 1.05, 1000 / 1.05 },
        { 1.5, 1000 / 1.5 }, { 4.0, 250 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        auto movie = Tone(500.0, 1.0);
        MoviePlayer player;
        player.SetRate(c.rate);
        int stops = 0;
        player.OnStop = [&] { ++stops; };
        player.SetMovie(movie);
        const long long start = sink().FrameCount();
        player.Play();
        clock.Advance(static_cast<int>(c.playedMs) - 20);
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_NEAR(player.Position(), (c.playedMs - 20) / 1000.0 * c.rate, 0.002);
        EXPECT_NEAR(Frequency(sink(), 0, start + 2000, start + 10000), 500.0 * c.rate,
            500.0 * c.rate * 0.03);
        clock.Advance(40);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(stops, 1);
    }
}

TEST_F(MoviePlayerTest, RateMovesOnlyTheTonesAndFoldsNothingBack)
{
    // Left: a tone the rate keeps in the audible band; every other component must stay 90 dB
    // under it (interpolation leaves images of the source there, and what a rate above 1 moves
    // past half the sample rate folds back). Right: above 1, a tone the rate moves past half
    // the sample rate, which must vanish instead of folding back; below 1, a second tone.
    struct Case {
        double rate;
        double left;
        double right;
    };
    const Case cases[] = {
        { 0.5, 16000, 20000 },
        { 0.8, 16000, 12000 },
        { 1.25, 12000, 19000 },
        { 1.5, 12000, 16000 },
        { 2.0, 8000, 12000 },
        { 3.0, 5000, 9000 },
        { 4.0, 4000, 7000 },
    };
    constexpr int kSize = 32768;
    constexpr double kBinHz = static_cast<double>(AudioEngine::SampleRate) / kSize;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ToneSpec spec;
        spec.frequency = c.left;
        spec.rightFrequency = c.right;
        spec.seconds = 1.2 * c.rate + 0.2;
        auto movie = Open(ToneFormat::Wav, spec);
        MoviePlayer player;
        player.SetRate(c.rate);
        const long long start = PlayFor(player, movie, 1000);
        const long long from = start + AudioEngine::SampleRate / 5;
        ASSERT_GE(sink().FrameCount(), from + kSize);

        const auto left = PeaksAround(SinkSpectrum(sink(), 0, from, kSize),
            static_cast<int>(std::lround(c.left * c.rate / kBinHz)), 12, spec.amplitude);
        EXPECT_GT(left.tone, -1.0);
        EXPECT_LT(left.other - left.tone, -90.0) << "at " << left.otherBin * kBinHz << " Hz";

        const double moved = c.right * c.rate;
        const int bin = moved < AudioEngine::SampleRate / 2.0
            ? static_cast<int>(std::lround(moved / kBinHz)) : -100;
        const auto right = PeaksAround(SinkSpectrum(sink(), 1, from, kSize), bin, 12,
            spec.amplitude);
        if (bin >= 0) {
            EXPECT_GT(right.tone, -1.0);
        }
        EXPECT_LT(right.other - std::max(right.tone, 0.0), -90.0)
            << "at " << right.otherBin * kBinHz << " Hz";
    }
}

TEST_F(MoviePlayerTest, RateChangesWhilePlayingAreFreeOfClicksAndKeepThePosition)
{
    // The pitch wheel's steps between 0.5 and 1.5, a slider drag and the "-" button's single
    // hundredths, a temporary rate, while a 1 kHz tone plays: no sample may step further than
    // the tone itself does at the highest rate, and the position follows the rates played.
    auto movie = Tone(1000.0, 12.0);
    MoviePlayer player;
    const long long start = PlayFor(player, movie, 200);
    double expected = 0.2;
    auto play = [&](double rate, int ms) {
        player.SetRate(rate);
        clock.Advance(ms);
        expected += rate * ms / 1000.0;
    };
    for (int v = 1; v <= 20; ++v)
        play(1.0 + v / 40.0, 10);
    for (int v = 19; v >= -20; --v)
        play(1.0 + v / 40.0, 10);
    for (int v = -19; v <= 0; ++v)
        play(1.0 + v / 40.0, 10);
    for (int p = 101; p <= 130; ++p)
        play(p / 100.0, 5);
    for (int p = 129; p >= 90; --p)
        play(p / 100.0, 5);
    play(0.8, 100);
    play(1.0, 300);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Position(), expected, 0.002);

    const double ownStep = 0.5 * 2.0 * M_PI * 1000.0 * 1.5 / AudioEngine::SampleRate;
    double largest = 0.0;
    long long at = 0;
    for (long long i = start + 1; i < sink().FrameCount(); ++i) {
        const double step = std::fabs(sink().Sample(i, 0) - sink().Sample(i - 1, 0));
        if (step > largest) {
            largest = step;
            at = i - start;
        }
    }
    EXPECT_LT(largest, ownStep * 1.05) << "at frame " << at;
    // Nothing dropped out either: every 10 ms carries the tone.
    for (long long i = start + 441; i + 441 <= sink().FrameCount(); i += 441)
        ASSERT_GT(sink().Rms(0, i, i + 441), 0.3) << "at frame " << i - start;
}

TEST_F(MoviePlayerTest, RateZeroHoldsThePositionInSilence)
{
    auto movie = Tone(500.0, 1.0);
    MoviePlayer player;
    const long long start = PlayFor(player, movie, 100);
    player.SetRate(0.0);
    const double held = player.Position();
    clock.Advance(200);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(player.Position(), held);
    EXPECT_EQ(sink().Peak(0, start + 4410 + 10 + AudioEngine::MixDelayFrames, sink().FrameCount()), 0.0f);
    player.SetRate(1.0);
    clock.Advance(100);
    EXPECT_NEAR(player.Position(), held + 0.1, 0.001);
}

TEST_F(MoviePlayerTest, BassAndTrebleShelvesMoveLowAndHighTonesOppositeWays)
{
    // Tones quiet enough that +12 dB stays under the limiter.
    auto level = [&](double frequency, int bass, int treble) {
        auto movie = Tone(frequency, 0.5, 0.1);
        movie->Track(1)->SetSoundBass(bass);
        movie->Track(1)->SetSoundTreble(treble);
        MoviePlayer player;
        const long long start = PlayFor(player, movie, 400);
        return ToneAmplitude(sink(), 0, frequency, start + 4410, start + 4410 * 3);
    };
    const double db12 = std::pow(10.0, 12.0 / 20.0);
    const double low = level(100.0, 0, 0);
    const double high = level(8000.0, 0, 0);
    EXPECT_NEAR(low, 0.1, 0.002);
    EXPECT_NEAR(high, 0.1, 0.002);

    // Bass up, treble down: 100 Hz rises by nearly 12 dB, 8 kHz falls by nearly 12 dB.
    EXPECT_NEAR(level(100.0, 256, -256) / low, db12, db12 * 0.2);
    EXPECT_NEAR(level(8000.0, 256, -256) / high, 1.0 / db12, 1.0 / db12 * 0.2);
    // And the other way round.
    EXPECT_NEAR(level(100.0, -256, 256) / low, 1.0 / db12, 1.0 / db12 * 0.2);
    EXPECT_NEAR(level(8000.0, -256, 256) / high, db12, db12 * 0.2);
    // Each shelf leaves the other end of the range nearly alone.
    EXPECT_NEAR(level(8000.0, 256, 0) / high, 1.0, 0.05);
    EXPECT_NEAR(level(100.0, 0, 256) / low, 1.0, 0.05);
}

TEST_F(MoviePlayerTest, MetersTrackTheLevelSentToTheOutput)
{
    auto movie = Tone(441.0, 2.0, 0.5);
    auto track = movie->Track(1);
    MoviePlayer player;
    player.SetMovie(movie);
    player.Play();
    clock.Advance(100);
    int channels = -1, left = -1, right = -1;
    track->SoundLevelMeterInfo(channels, left, right);
    EXPECT_EQ(track->LastError(), 0);
    EXPECT_EQ(left, 0) << "metering is off until switched on";

    track->SetSoundLevelMeteringEnabled(true);
    clock.Advance(50);
    track->SoundLevelMeterInfo(channels, left, right);
    EXPECT_EQ(channels, 2);
    EXPECT_NEAR(left, 128, 2);
    EXPECT_NEAR(right, 128, 2);

    movie->SetVolume(128);
    track->SetSoundBalance(128);
    clock.Advance(50);
    track->SoundLevelMeterInfo(channels, left, right);
    EXPECT_EQ(left, 0);
    EXPECT_NEAR(right, 64, 2);

    player.Stop();
    track->SoundLevelMeterInfo(channels, left, right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
}

TEST_F(MoviePlayerTest, StopRaisesTheEventInsideTheCallOnlyWhenPlaying)
{
    auto movie = Tone(441.0, 1.0);
    MoviePlayer player;
    int plays = 0, stops = 0;
    player.OnPlay = [&] { ++plays; };
    player.OnStop = [&] { ++stops; };

    player.Stop(); // no movie
    player.SetMovie(movie);
    player.Stop(); // not playing
    EXPECT_EQ(stops, 0);

    player.Play();
    EXPECT_EQ(plays, 1);
    player.Play(); // already playing
    EXPECT_EQ(plays, 1);
    clock.Advance(300);
    player.Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(player.IsPlaying());
    player.Stop();
    EXPECT_EQ(stops, 1);

    // Stop keeps the position; Play resumes there.
    EXPECT_NEAR(player.Position(), 0.3, 0.001);
    clock.Advance(500);
    EXPECT_NEAR(player.Position(), 0.3, 0.001);
    player.Play();
    clock.Advance(100);
    EXPECT_NEAR(player.Position(), 0.4, 0.001);
    EXPECT_EQ(plays, 2);
}

TEST_F(MoviePlayerTest, EndOfMediaRaisesStopFromTheClockStep)
{
    auto movie = Tone(441.0, 0.5);
    MoviePlayer player;
    int stops = 0;
    bool playingInHandler = true;
    player.OnStop = [&] {
        ++stops;
        playingInHandler = player.IsPlaying();
        player.SetMovie(nullptr); // what the program's handler does
    };
    player.SetMovie(movie);
    player.Play();
    clock.Advance(490);
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(player.IsPlaying());
    clock.Advance(20);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(playingInHandler);
    EXPECT_FALSE(player.Movie());
    clock.Advance(1000);
    EXPECT_EQ(stops, 1);
}

TEST_F(MoviePlayerTest, SeekToTheEndEndsTheMedia)
{
    auto movie = Tone(441.0, 2.0);
    MoviePlayer player;
    int stops = 0;
    player.OnStop = [&] { ++stops; };
    player.SetMovie(movie);
    player.Play();
    clock.Advance(100);
    player.SetPosition(movie->Duration());
    EXPECT_EQ(stops, 0) << "the end is reported from the event loop, not inside the seek";
    clock.Advance(1);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(player.IsPlaying());

    // A seek back and Play start over from there.
    player.SetPosition(1.0);
    player.Play();
    clock.Advance(100);
    EXPECT_NEAR(player.Position(), 1.1, 0.001);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(MoviePlayerTest, SeekWhilePlayingGoesOnFromThere)
{
    ToneSpec spec;
    spec.frequency = 441.0;
    spec.seconds = 2.0;
    auto movie = Open(ToneFormat::Flac, spec);
    MoviePlayer player;
    player.SetMovie(movie);
    player.SetPosition(1.5);
    EXPECT_DOUBLE_EQ(player.Position(), 1.5);
    player.Play();
    clock.Advance(250);
    EXPECT_NEAR(player.Position(), 1.75, 0.001);
    int stops = 0;
    player.OnStop = [&] { ++stops; };
    clock.Advance(260);
    EXPECT_EQ(stops, 1);
}

TEST_F(MoviePlayerTest, ReplacingOrClearingTheMovieRaisesNothing)
{
    MoviePlayer player;
    int stops = 0;
    player.OnStop = [&] { ++stops; };
    player.SetMovie(Tone(441.0, 0.3));
    player.Play();
    clock.Advance(100);
    player.SetMovie(Tone(882.0, 0.3));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(player.Position(), 0.0);
    player.SetMovie(nullptr);
    const long long after = sink().FrameCount() + AudioEngine::MixDelayFrames; // as heard
    clock.Advance(500);
    EXPECT_EQ(stops, 0);
    // The replaced tone ramps out, then nothing sounds.
    EXPECT_GT(sink().Peak(0, after, after + 20), 0.1f);
    EXPECT_EQ(sink().Peak(0, after + AudioEngine::RampOutFrames), 0.0f);
}

TEST_F(MoviePlayerTest, CutsRampOutWithoutAClickAndAreAtOnceForTheProgram)
{
    // A 250 Hz tone near full scale, cut at its crest (101 ms): cut dead, the output would
    // step by the whole amplitude. The tone itself moves at most 0.9 * 2 pi * 250 / 44100
    // per sample, the ramp adds 0.9 / RampOutFrames.
    constexpr double kAmplitude = 0.9;
    const double allowed = kAmplitude * 2 * M_PI * 250 / 44100 + kAmplitude / AudioEngine::RampOutFrames + 0.005;
    enum class Cut { Stop, NewMovie, NoMovie, PlayerGone, SetEndPassed, SeekToTrough, SeekToEnd };
    struct Case {
        const char* name;
        Cut cut;
        bool playingAfter;
    };
    const Case cases[] = {
        { "Stop", Cut::Stop, false },
        { "another movie", Cut::NewMovie, false },
        { "no movie", Cut::NoMovie, false },
        { "player destroyed", Cut::PlayerGone, false },
        { "set end already passed", Cut::SetEndPassed, true },
        { "seek while playing", Cut::SeekToTrough, true },
        { "seek to the end", Cut::SeekToEnd, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Advance(20);
        auto movie = Tone(250.0, 1.0, kAmplitude);
        auto player = std::make_unique<MoviePlayer>();
        int stops = 0;
        player->OnStop = [&] { ++stops; };
        const long long start = PlayFor(*player, movie, 101);
        const long long cut = sink().FrameCount() + AudioEngine::MixDelayFrames; // as heard
        switch (c.cut) {
        case Cut::Stop:
            player->Stop();
            EXPECT_EQ(stops, 1) << "the stop event comes inside the call";
            break;
        case Cut::NewMovie:
            player->SetMovie(Tone(250.0, 1.0, kAmplitude));
            break;
        case Cut::NoMovie:
            player->SetMovie(nullptr);
            break;
        case Cut::PlayerGone:
            player.reset();
            break;
        case Cut::SetEndPassed:
            player->SetEndPosition(0.05);
            break;
        case Cut::SeekToTrough:
            player->SetPosition(0.503);
            break;
        case Cut::SeekToEnd:
            player->SetPosition(1.0);
            break;
        }
        EXPECT_EQ(player && player->IsPlaying(), c.playingAfter);
        const double position = player ? player->Position() : 0.0;
        clock.Advance(100);
        EXPECT_GT(sink().Peak(0, cut - 20, cut), 0.85f) << "the cut lands on the crest";
        EXPECT_LE(LargestStep(sink(), 0, start, sink().FrameCount()), allowed);
        EXPECT_LE(LargestStep(sink(), 1, start, sink().FrameCount()), allowed);
        EXPECT_GT(sink().Peak(0, cut, cut + 10), 0.8f) << "the tone goes on into the ramp";
        if (c.cut == Cut::SeekToTrough) {
            EXPECT_NEAR(position, 0.503, 1e-9);
            EXPECT_GT(sink().Peak(0, cut + AudioEngine::RampOutFrames, cut + 4410), 0.85f);
        } else {
            EXPECT_EQ(sink().Peak(0, cut + AudioEngine::RampOutFrames), 0.0f) << "silent after the ramp";
            EXPECT_EQ(sink().Peak(1, cut + AudioEngine::RampOutFrames), 0.0f);
        }
        if (c.cut == Cut::Stop)
            EXPECT_NEAR(position, 0.101, 0.0005) << "the ramp-out does not move the position";
    }
}

TEST_F(MoviePlayerTest, SetEndRampsToSilenceAtTheEndAndStopsThere)
{
    constexpr double kAmplitude = 0.9;
    const double allowed = kAmplitude * 2 * M_PI * 250 / 44100 + kAmplitude / AudioEngine::RampOutFrames + 0.005;
    auto movie = Tone(250.0, 1.0, kAmplitude);
    MoviePlayer player;
    int stops = 0;
    player.OnStop = [&] { ++stops; };
    player.SetMovie(movie);
    player.SetEndPosition(0.201); // on a crest
    const long long start = sink().FrameCount();
    player.Play();
    clock.Advance(200);
    EXPECT_EQ(stops, 0);
    clock.Advance(10);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NEAR(player.Position(), 0.201, 1e-4);
    const long long end = start + OfflineSink::FrameAt(0.201) + AudioEngine::MixDelayFrames;
    EXPECT_GT(sink().Peak(0, end - AudioEngine::RampOutFrames - 40, end - AudioEngine::RampOutFrames), 0.85f)
        << "heard at full level up to the ramp";
    EXPECT_EQ(sink().Peak(0, end + 1), 0.0f);
    EXPECT_LE(LargestStep(sink(), 0, start, sink().FrameCount()), allowed);
}

TEST_F(MoviePlayerTest, PlayRightAfterStopGoesOnSeamlessly)
{
    // The ramp-out not yet heard is dropped: the tone neither doubles nor skips.
    constexpr double kAmplitude = 0.9;
    const double allowed = kAmplitude * 2 * M_PI * 250 / 44100 + 0.005;
    auto movie = Tone(250.0, 1.0, kAmplitude);
    MoviePlayer player;
    const long long start = PlayFor(player, movie, 101);
    player.Stop();
    player.Play();
    clock.Advance(99);
    EXPECT_NEAR(player.Position(), 0.2, 0.0005);
    EXPECT_LE(LargestStep(sink(), 0, start, sink().FrameCount()), allowed);
    EXPECT_NEAR(sink().Peak(0, start + 4410, sink().FrameCount()), kAmplitude, 0.01);
    EXPECT_NEAR(Frequency(sink(), 0, start, sink().FrameCount()), 250.0, 6.0);
}

// Played again before its ramp-out was heard, but from another place: the old place ramps out
// and the new one ramps in. (The ramp-out was dropped as for a seamless resume, and the wave
// stopped dead on a crest.)
TEST_F(MoviePlayerTest, PlayAfterStopAndASeekRampsTheOldPlaceOut)
{
    constexpr double kAmplitude = 0.9;
    const double allowed = kAmplitude * 2 * M_PI * 250 / 44100 + kAmplitude / AudioEngine::RampOutFrames + 0.005;
    auto movie = Tone(250.0, 1.0, kAmplitude);
    MoviePlayer player;
    const long long start = PlayFor(player, movie, 101); // on a crest
    const long long cut = sink().FrameCount() + AudioEngine::MixDelayFrames; // as heard
    player.Stop();
    player.SetPosition(0.503); // a trough
    player.Play();
    clock.Advance(100);
    EXPECT_NEAR(player.Position(), 0.603, 0.0005);
    EXPECT_GT(std::fabs(sink().Sample(cut - 1, 0)), 0.8f);
    EXPECT_LE(LargestStep(sink(), 0, start, sink().FrameCount()), allowed);
    EXPECT_NEAR(sink().Peak(0, cut + AudioEngine::RampOutFrames, sink().FrameCount()), kAmplitude, 0.01);
}

// A voice that went away may leave its address to the next one made; the ramp-out of the old
// voice still sounds when the new one starts before it was heard. (It was taken for the new
// voice's own and dropped: a removed song stopped dead whenever the next song's player came
// out at that address.)
TEST_F(MoviePlayerTest, ARampOutSoundsWhenANewVoiceTakesTheAddressOfTheOneThatWent)
{
    constexpr float kLevel = 0.5f;
    // A steady level: cut dead, the output steps by all of it.
    class SteadyVoice : public AudioVoice {
    public:
        explicit SteadyVoice(float level) : m_level(level) { }
        bool Mix(float* mix, float*, int frames) override
        {
            for (int i = 0; i < 2 * frames; ++i)
                mix[i] += m_level;
            return true;
        }
        std::shared_ptr<RampOutVoice> RampOut() override
        {
            return std::make_shared<RampOutVoice>(this,
                std::vector<float>(2 * AudioEngine::RampOutFrames, m_level));
        }

    private:
        float m_level;
    };
    alignas(SteadyVoice) unsigned char storage[sizeof(SteadyVoice)];
    const auto at = [&storage](float level) {
        return std::shared_ptr<AudioVoice>(new (storage) SteadyVoice(level), [](AudioVoice* v) { v->~AudioVoice(); });
    };
    AudioEngine& engine = AudioEngine::Instance();
    std::shared_ptr<AudioVoice> first = at(kLevel);
    engine.Start(first);
    clock.Advance(20);
    const long long cut = sink().FrameCount() + AudioEngine::MixDelayFrames; // as heard
    ASSERT_TRUE(engine.Remove(first.get(), true));
    first.reset();
    std::shared_ptr<AudioVoice> second = at(0.0f); // silent, where the first one was
    ASSERT_EQ(static_cast<void*>(second.get()), static_cast<void*>(storage));
    engine.Start(second);
    clock.Advance(20);
    EXPECT_LE(LargestStep(sink(), 0, cut - 10, sink().FrameCount()), kLevel / AudioEngine::RampOutFrames + 0.001);
    EXPECT_GT(sink().Sample(cut + AudioEngine::RampOutFrames / 2, 0), 0.4f * kLevel) << "the ramp-out sounds";
    EXPECT_EQ(sink().Peak(0, cut + AudioEngine::RampOutFrames), 0.0f);
    engine.Remove(second.get());
}

TEST_F(MoviePlayerTest, PlayFromWithinTheSoundRampsInWithoutAClick)
{
    // Resumed after its ramp-out was heard (a pause), or started at a place within the tone:
    // either way the sound goes on at a crest from silence. Cut in, the output would step by
    // the whole amplitude.
    constexpr double kAmplitude = 0.9;
    const double allowed = kAmplitude * 2 * M_PI * 250 / 44100 + kAmplitude / AudioEngine::RampOutFrames + 0.005;
    enum class From { Pause, ChosenPlace };
    for (From from : { From::Pause, From::ChosenPlace }) {
        SCOPED_TRACE(from == From::Pause ? "after a pause" : "from a chosen place");
        clock.Advance(20);
        auto movie = Tone(250.0, 1.0, kAmplitude);
        MoviePlayer player;
        if (from == From::Pause) {
            PlayFor(player, movie, 101);
            player.Stop();
            clock.Advance(100);
        } else {
            player.SetMovie(movie);
            player.SetPosition(0.101);
        }
        const long long resumed = sink().FrameCount();
        player.Play();
        clock.Advance(100);
        EXPECT_NEAR(player.Position(), 0.201, 0.0005);
        EXPECT_LE(LargestStep(sink(), 0, resumed - 1, sink().FrameCount()), allowed);
        EXPECT_LE(LargestStep(sink(), 1, resumed - 1, sink().FrameCount()), allowed);
        EXPECT_NEAR(sink().Peak(0, resumed + AudioEngine::RampOutFrames, sink().FrameCount()), kAmplitude, 0.01)
            << "at full level once the ramp is over";
    }
}

TEST_F(MoviePlayerTest, TwoPlayersMix)
{
    ToneSpec leftOnly;
    leftOnly.frequency = 441.0;
    leftOnly.rightFrequency = 0.0;
    leftOnly.amplitude = 0.3;
    leftOnly.seconds = 1.0;
    ToneSpec both;
    both.frequency = 1000.0;
    both.amplitude = 0.3;
    both.seconds = 1.0;
    MoviePlayer first;
    MoviePlayer second;
    first.SetMovie(Open(ToneFormat::Mp3, leftOnly));
    second.SetMovie(Open(ToneFormat::Wav, both));
    const long long start = sink().FrameCount();
    first.Play();
    second.Play();
    clock.Advance(500);
    const long long from = start + 4410, to = start + 4410 * 4;
    EXPECT_NEAR(ToneAmplitude(sink(), 0, 441.0, from, to), 0.3, 0.02);
    EXPECT_NEAR(ToneAmplitude(sink(), 0, 1000.0, from, to), 0.3, 0.02);
    EXPECT_NEAR(ToneAmplitude(sink(), 1, 441.0, from, to), 0.0, 0.01);
    EXPECT_NEAR(ToneAmplitude(sink(), 1, 1000.0, from, to), 0.3, 0.02);
}

TEST_F(MoviePlayerTest, VolumeStepRampsWithoutAJump)
{
    auto movie = Tone(100.0, 1.0, 0.5);
    movie->SetVolume(0);
    MoviePlayer player;
    const long long start = PlayFor(player, movie, 103);
    movie->SetVolume(255);
    clock.Advance(100);
    EXPECT_GT(sink().Peak(0, start + 4410 * 2 - AudioEngine::MixDelayFrames), 0.49f);
    // The tone itself moves at most 0.5 * 2 pi * 100 / 44100 per sample; a 5 ms ramp adds at
    // most 0.5 / 221. Without the ramp the step would jump by up to 0.5.
    const double allowed = 0.5 * 2 * M_PI * 100 / 44100 + 0.5 / 221.0 + 1e-4;
    double largest = 0.0;
    for (long long i = start + 1; i < sink().FrameCount(); ++i)
        largest = std::max<double>(largest, std::fabs(sink().Sample(i, 0) - sink().Sample(i - 1, 0)));
    EXPECT_LE(largest, allowed);
}

TEST_F(MoviePlayerTest, MonoIsPlayedOnBothSidesAtFullLevel)
{
    ToneSpec mono;
    mono.channels = 1;
    mono.sampleRate = 22050;
    mono.frequency = 441.0;
    mono.seconds = 0.5;
    auto movie = Open(ToneFormat::Wav, mono);
    EXPECT_EQ(movie->Track(1)->Channels(), 1);
    MoviePlayer player;
    const long long start = PlayFor(player, movie, 300);
    EXPECT_NEAR(sink().Peak(0, start + 441, start + 4410 * 2), 0.5, 0.01);
    EXPECT_NEAR(sink().Peak(1, start + 441, start + 4410 * 2), 0.5, 0.01);
    EXPECT_NEAR(Frequency(sink(), 0, start, start + 4410 * 2), 441.0, 10.0);
}

TEST_F(MoviePlayerTest, Mp3PlaysItsLengthAndEnds)
{
    auto movie = Tone(441.0, 1.0, 0.5, ToneFormat::Mp3);
    EXPECT_NEAR(movie->Duration(), 1.0, 0.06);
    MoviePlayer player;
    int stops = 0;
    player.OnStop = [&] { ++stops; };
    const long long start = PlayFor(player, movie, 900);
    EXPECT_EQ(stops, 0);
    EXPECT_NEAR(sink().Peak(0, start + 4410, start + 4410 * 8), 0.5, 0.03);
    clock.Advance(200);
    EXPECT_EQ(stops, 1);
}

// A file cut short or overwritten while it plays ends its sound early, and the player tells
// that it could not read further; a whole file, or one whose length was measured a little
// long, ends as it always does.
TEST_F(MoviePlayerTest, AFileThatFailsWhilePlayingIsToldFromItsEnd)
{
    enum class Damage { None, Cut, Overwrite, JunkAfterTheSound, TagAppended };
    struct Case {
        const char* name;
        ToneFormat format;
        Damage damage;
        bool failed;
    };
    const Case cases[] = {
        { "whole mp3", ToneFormat::Mp3, Damage::None, false },
        { "mp3 cut short", ToneFormat::Mp3, Damage::Cut, true },
        { "mp3 overwritten", ToneFormat::Mp3, Damage::Overwrite, true },
        { "wav cut short", ToneFormat::Wav, Damage::Cut, true },
        { "mp3 measured long", ToneFormat::Mp3, Damage::JunkAfterTheSound, false },
        { "mp3 tagged while it plays", ToneFormat::Mp3, Damage::TagAppended, false },
    };
    QRandomGenerator junk(7);
    const auto junkBytes = [&](qint64 count) {
        QByteArray bytes(count, '\0');
        for (char& byte : bytes)
            byte = char(junk.generate());
        return bytes;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToneSpec spec;
        spec.frequency = 441.0;
        spec.seconds = 8.0;
        spec.name = QString::fromLatin1(c.name);
        const QString path = tones.Write(c.format, spec);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 length = file.size();
        if (c.damage == Damage::JunkAfterTheSound) {
            file.seek(length);
            file.write(junkBytes(length / 4));
            file.flush();
        }
        auto movie = Movie::Open(path);
        ASSERT_TRUE(movie);
        MoviePlayer player;
        int stops = 0;
        bool failedInHandler = false;
        player.OnStop = [&] {
            ++stops;
            failedInHandler = player.ReadFailed();
        };
        player.SetMovie(movie);
        player.Play();
        clock.Advance(1000);
        if (c.damage == Damage::Cut)
            file.resize(length * 4 / 10);
        if (c.damage == Damage::TagAppended) {
            file.seek(length);
            file.write(QByteArray("TAG").leftJustified(128, ' '));
            file.flush();
        }
        if (c.damage == Damage::Overwrite) {
            file.seek(length * 3 / 10);
            file.write(junkBytes(length - length * 3 / 10));
            file.flush();
        }
        clock.Advance(c.failed ? 4500 : 9500);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(failedInHandler, c.failed);
        EXPECT_EQ(player.ReadFailed(), c.failed);
        // Started again from the start, the player reports nothing until its next end.
        player.SetPosition(0.0);
        player.Play();
        EXPECT_FALSE(player.ReadFailed());
        player.Stop();
    }
}

// The pictures of a clip whose sound ends first, or that has none, play on in silence to the
// clip's own end; a clip cut short while it plays ends where its file ends, pictures and all,
// and tells so, also one whose pictures are all that is read of its file.
TEST_F(MoviePlayerTest, AClipEndsWithItsPicturesUnlessItsFileIsCut)
{
    struct Case {
        const char* name;
        const char* extension; // H.264 with AAC, or MPEG-1 with Layer II
        int soundSeconds;      // 0: no sound track
        bool cut;              // to 30 % of its bytes, 1 s in
        double endFrom;        // where the stop comes, in seconds of the movie
        double endTo;
        bool junk { false };   // bytes that are no media after its end, from the start
    };
    const Case cases[] = {
        { "sound shorter than the pictures", "mp4", 3, false, 7.9, 8.1 },
        { "cut short", "mp4", 8, true, 1.5, 6.5 },
        { "MPEG-1 cut short", "mpg", 8, true, 1.5, 6.5 },
        { "silent", "mp4", 0, false, 7.9, 8.1 },
        { "silent MPEG-1 with junk after it", "mpg", 0, false, 7.9, 8.1, true },
        { "silent, cut short", "mp4", 0, true, 1.5, 6.5 },
        { "silent MPEG-1, cut short", "mpg", 0, true, 1.5, 6.5 },
    };
    QTemporaryDir dir;
    ClockScope timers(clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("%1%2.%3").arg(c.soundSeconds).arg(c.junk ? "junk" : "").arg(QLatin1String(c.extension)));
        // A busy pattern, so that its pictures take the bytes of a clip without sound.
        QStringList arguments { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc2=size=160x120:rate=25:duration=8") };
        if (c.soundSeconds > 0)
            arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                      << QStringLiteral("sine=frequency=1000:duration=%1").arg(c.soundSeconds);
        arguments << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << path;
        ASSERT_TRUE(RunFfmpeg(arguments));
        if (c.junk) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write(QByteArray(50000, '\x5a'));
        }
        auto movie = Movie::Open(path);
        ASSERT_TRUE(movie);
        ASSERT_TRUE(movie->HasVideo());
        ASSERT_EQ(movie->HasSound(), c.soundSeconds > 0);
        MoviePlayer player;
        // The pictures are shown as a video window shows them.
        VideoFrameSource pictures(player);
        double stoppedAt = -1.0;
        bool failed = false;
        player.OnStop = [&] {
            stoppedAt = player.Position();
            failed = player.ReadFailed();
        };
        player.SetMovie(movie);
        pictures.Sync();
        player.Play();
        pictures.Sync();
        clock.Advance(1000);
        if (c.cut)
            ASSERT_TRUE(QFile::resize(path, QFile(path).size() * 3 / 10));
        clock.Advance(8000);
        EXPECT_GE(stoppedAt, c.endFrom);
        EXPECT_LE(stoppedAt, c.endTo);
        EXPECT_EQ(failed, c.cut);
    }
}

} // namespace
