#include "media/Balance.h"
#include "media/Gain.h"
#include "media/LevelMeter.h"
#include "media/Limiter.h"
#include "media/Resampler.h"
#include "media/ShelfFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A source of `frames` stereo frames whose left sample is the frame number and right its
// negative, handed out in uneven pieces.
struct RampSource {
    long long frames;
    long long next { 0 };
    int Read(float* out, int count)
    {
        count = static_cast<int>(std::min<long long>(std::min(count, 777), frames - next));
        for (int i = 0; i < count; ++i) {
            out[2 * i] = static_cast<float>(next + i);
            out[2 * i + 1] = -static_cast<float>(next + i);
        }
        next += count;
        return count;
    }
};

// Everything `resampler` makes of `source` (a RampSource or SineSource), asked for in blocks of
// `block` frames until a block comes back short.
template <typename Source>
std::vector<float> RenderAll(Resampler& resampler, Source& source, int block)
{
    std::vector<float> all;
    std::vector<float> buffer(static_cast<size_t>(block) * 2);
    auto read = [&](float* out, int count) { return source.Read(out, count); };
    for (int guard = 0; guard < 100000; ++guard) {
        const int got = resampler.Render(buffer.data(), block, read);
        all.insert(all.end(), buffer.begin(), buffer.begin() + 2 * got);
        if (got < block)
            break;
    }
    return all;
}

TEST(ResamplerTest, RateOneCopiesTheSourceExactly)
{
    Resampler resampler;
    RampSource source { 10000 };
    const auto out = RenderAll(resampler, source, 333);
    ASSERT_EQ(out.size(), 20000u);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(out[2 * i], static_cast<float>(i));
        ASSERT_EQ(out[2 * i + 1], -static_cast<float>(i));
    }
    EXPECT_TRUE(resampler.Ended());
    EXPECT_DOUBLE_EQ(resampler.SourcePosition(), 10000.0);
}

// A source of `frames` stereo frames of a sine of `frequency` Hz (peak 1 at 44.1 kHz), left and
// right in opposite phase, handed out in uneven pieces.
struct SineSource {
    long long frames;
    double frequency;
    long long next { 0 };
    int Read(float* out, int count)
    {
        count = static_cast<int>(std::min<long long>(std::min(count, 777), frames - next));
        for (int i = 0; i < count; ++i) {
            const float v = static_cast<float>(std::sin(2.0 * M_PI * frequency * static_cast<double>(next + i) / 44100.0));
            out[2 * i] = v;
            out[2 * i + 1] = -v;
        }
        next += count;
        return count;
    }
};

// Rising zero crossings per second of the left channel over output frames [from, to).
double CrossingRate(const std::vector<float>& out, size_t from, size_t to)
{
    int crossings = 0;
    for (size_t n = from + 1; n < to; ++n) {
        if (out[2 * (n - 1)] < 0.0f && out[2 * n] >= 0.0f)
            ++crossings;
    }
    return crossings * 44100.0 / static_cast<double>(to - from);
}

TEST(ResamplerTest, OtherRatesMoveThePitchAndEndOnTime)
{
    for (double rate : { 0.5, 1.05, 2.0, 3.3, 8.0 }) {
        SCOPED_TRACE(rate);
        Resampler resampler;
        resampler.SetRate(rate);
        SineSource source { 88200, 400.0 };
        const auto out = RenderAll(resampler, source, 512);
        const size_t frames = out.size() / 2;
        EXPECT_NEAR(static_cast<double>(frames), 88200 / rate, 3.0);
        EXPECT_NEAR(CrossingRate(out, frames / 8, frames * 7 / 8), 400.0 * rate, 400.0 * rate * 0.01);
        // Full level, and the right channel still the left's mirror.
        float peak = 0.0f;
        for (size_t n = frames / 8; n < frames * 7 / 8; ++n) {
            peak = std::max(peak, out[2 * n]);
            ASSERT_NEAR(out[2 * n + 1], -out[2 * n], 1e-6);
        }
        EXPECT_NEAR(peak, 1.0f, 0.01f);
        EXPECT_TRUE(resampler.Ended());
        EXPECT_DOUBLE_EQ(resampler.SourcePosition(), 88200.0);
    }
}

TEST(ResamplerTest, RateZeroIsSilenceAndRatesAreClamped)
{
    Resampler resampler;
    SineSource source { 50000, 400.0 };
    std::vector<float> buffer(200);
    auto read = [&](float* out, int count) { return source.Read(out, count); };
    ASSERT_EQ(resampler.Render(buffer.data(), 100, read), 100);
    for (double rate : { 0.0, 1.5 }) {
        resampler.SetRate(rate);
        ASSERT_EQ(resampler.Render(buffer.data(), 100, read), 100);
        resampler.SetRate(0.0);
        const double held = resampler.SourcePosition();
        std::fill(buffer.begin(), buffer.end(), 1.0f);
        ASSERT_EQ(resampler.Render(buffer.data(), 100, read), 100);
        EXPECT_EQ(*std::max_element(buffer.begin(), buffer.end()), 0.0f);
        EXPECT_DOUBLE_EQ(resampler.SourcePosition(), held);
    }
    resampler.SetRate(-3.0);
    EXPECT_EQ(resampler.Rate(), 0.0);
    resampler.SetRate(100.0);
    EXPECT_EQ(resampler.Rate(), Resampler::MaxRate);
}

TEST(ResamplerTest, RateChangesBetweenStraightCopyAndResamplingStayContinuous)
{
    // Rate 1 copies the source straight; the first other rate starts the resampler from the
    // frames just copied. Switching back and forth in blocks of every size, the waveform never
    // steps further than the sine itself does at the highest rate, and the position follows.
    Resampler resampler;
    SineSource source { 400000, 2000.0 };
    auto read = [&](float* out, int count) { return source.Read(out, count); };
    std::vector<float> buffer(2 * 1000);
    const double rates[] = { 1.0, 1.05, 1.0, 2.5, 1.0, 0.7, 1.0 };
    const int blocks[] = { 1000, 333, 1, 997, 4, 3, 1000 };
    const double ownStep = 2.0 * M_PI * 2000.0 * 2.5 / 44100.0;
    float last = 0.0f;
    double expected = 0.0, previousRate = 1.0;
    bool resampling = false;
    for (int round = 0; round < 40; ++round) {
        const double rate = rates[round % 7];
        const int block = blocks[(round * 3) % 7];
        resampler.SetRate(rate);
        ASSERT_EQ(resampler.Render(buffer.data(), block, read), block);
        for (int i = 0; i < block; ++i) {
            ASSERT_LT(std::fabs(buffer[2 * i] - last), ownStep * 1.05) << "round " << round << " frame " << i;
            last = buffer[2 * i];
        }
        // A new rate glides in over the block it starts with, frame k of n playing at
        // previous + (rate - previous) * k / n.
        resampling = resampling || rate != 1.0;
        expected += resampling ? block * (previousRate + rate) / 2.0 + (rate - previousRate) / 2.0
                               : block;
        previousRate = rate;
        ASSERT_NEAR(resampler.SourcePosition(), expected, 1e-6);
    }
}

TEST(ResamplerTest, ANewRatesFilterFadesInOverTheBlock)
{
    // A 19 kHz tone passes the filter of rates up to 1 and is all but removed by that of 1.2
    // (moved to 22.8 kHz). Switching filters from one frame to the next would step its level
    // (a click); the new filter fades in over the block that brings the new rate. (The level is
    // that of 32 frames, which a tone near half the sample rate makes waver a little.)
    Resampler resampler;
    SineSource source { 200000, 19000.0 };
    auto read = [&](float* out, int count) { return source.Read(out, count); };
    std::vector<float> all;
    std::vector<float> buffer(2 * 1024);
    for (int block = 0; block < 12; ++block) {
        resampler.SetRate(block < 6 ? 0.9 : 1.2);
        ASSERT_EQ(resampler.Render(buffer.data(), 1024, read), 1024);
        all.insert(all.end(), buffer.begin(), buffer.end());
    }
    auto level = [&](size_t from) {
        double sum = 0.0;
        for (size_t n = from; n < from + 32; ++n)
            sum += all[2 * n] * all[2 * n];
        return std::sqrt(sum / 32.0);
    };
    EXPECT_GT(level(4 * 1024), 0.6);
    EXPECT_LT(level(8 * 1024), 0.01);
    for (size_t from = 4 * 1024; from + 64 <= 8 * 1024; from += 32)
        ASSERT_LT(std::fabs(level(from + 32) - level(from)), 0.25) << "at frame " << from;
}

// Interleaved stereo: a sine of `amplitude` at `step` radians a frame, the right side inverted.
std::vector<float> LimiterInput(int frames, double amplitude, double step = 0.05)
{
    std::vector<float> sound(static_cast<size_t>(2 * frames));
    for (int i = 0; i < frames; ++i) {
        sound[2 * i] = static_cast<float>(amplitude * std::sin(i * step));
        sound[2 * i + 1] = -sound[2 * i];
    }
    return sound;
}

TEST(LimiterTest, SoundWithinFullScaleComesOutUntouchedAfterTheLookAhead)
{
    Limiter limiter;
    // Up to full scale itself, in pieces smaller and larger than the look-ahead.
    std::vector<float> sound = LimiterInput(5000, 1.0);
    sound[2 * 1234] = 1.0f;
    sound[2 * 1235 + 1] = -1.0f;
    const std::vector<float> original = sound;
    const int pieces[] = { 1, 7, 63, 64, 65, 1000, 3800 };
    int done = 0;
    for (int piece : pieces) {
        limiter.Process(sound.data() + 2 * done, piece);
        done += piece;
    }
    ASSERT_EQ(done, 5000);
    const int delay = Limiter::DelayFrames;
    for (int i = 0; i < 2 * delay; ++i)
        ASSERT_EQ(sound[i], 0.0f) << "sample " << i;
    for (int i = 2 * delay; i < 10000; ++i)
        ASSERT_EQ(sound[i], original[i - 2 * delay]) << "sample " << i;
    EXPECT_EQ(limiter.GainReduction(), 1.0f);
}

TEST(LimiterTest, ReductionComesInBeforeThePeakAndGoesOutSlowly)
{
    Limiter limiter;
    // Quiet sound, one burst three times over full scale, then quiet again.
    std::vector<float> sound = LimiterInput(44100, 0.5);
    for (int i = 10000; i < 10300; ++i) {
        sound[2 * i] *= 6.0f;
        sound[2 * i + 1] *= 6.0f;
    }
    const std::vector<float> original = sound;
    for (int done = 0; done < 44100; done += 1024)
        limiter.Process(sound.data() + 2 * done, std::min(1024, 44100 - done));
    const int delay = Limiter::DelayFrames;
    double previousGain = 1.0;
    int previousFrame = delay - 1;
    double deepest = 1.0;
    for (int i = delay; i < 44100; ++i) {
        ASSERT_LE(std::fabs(sound[2 * i]), Limiter::Ceiling) << "frame " << i;
        ASSERT_LE(std::fabs(sound[2 * i + 1]), Limiter::Ceiling) << "frame " << i;
        const float in = original[2 * (i - delay)];
        if (std::fabs(in) < 0.05f)
            continue;
        const double gain = sound[2 * i] / in;
        // The same gain on both sides, changing smoothly: at most a sixtieth of the way to
        // the deepest reduction from one frame to the next.
        ASSERT_NEAR(sound[2 * i + 1] / original[2 * (i - delay) + 1], gain, 1e-5) << "frame " << i;
        ASSERT_LT(std::fabs(gain - previousGain), (i - previousFrame) * (1.0 - 1.0 / 3.0) / 60.0)
            << "frame " << i;
        previousGain = gain;
        previousFrame = i;
        deepest = std::min(deepest, gain);
        // Untouched until the look-ahead reaches the burst.
        if (i - delay < 10000 - delay - 1) {
            ASSERT_EQ(gain, 1.0) << "frame " << i;
        }
    }
    EXPECT_LT(deepest, 1.0 / 2.9);
    // Still reduced just after the burst (held), recovered a second later.
    float after = 0.0f;
    for (int i = 10400; i < 10900; ++i)
        after = std::max(after, std::fabs(sound[2 * (i + delay)]));
    EXPECT_LT(after, 0.5f * 0.4f);
    std::vector<float> silence(2 * 44100, 0.0f);
    limiter.Process(silence.data(), 44100);
    EXPECT_EQ(limiter.GainReduction(), 1.0f);
}

TEST(LimiterTest, ResetForgetsTheSoundHeldBack)
{
    Limiter limiter;
    std::vector<float> loud = LimiterInput(2000, 3.0);
    limiter.Process(loud.data(), 2000);
    EXPECT_LT(limiter.GainReduction(), 0.5f);
    limiter.Reset();
    std::vector<float> silence(2 * 200, 0.0f);
    limiter.Process(silence.data(), 200);
    EXPECT_EQ(*std::max_element(silence.begin(), silence.end()), 0.0f);
    EXPECT_EQ(limiter.GainReduction(), 1.0f);
}

TEST(LevelMeterTest, PeakOfTheLastTwentyFiveMilliseconds)
{
    LevelMeter meter;
    std::vector<float> block(2 * 441);
    block[2 * 100] = -0.5f;
    block[2 * 100 + 1] = 1.5f;
    meter.Process(block.data(), 441);
    EXPECT_EQ(meter.Left(), 128);
    EXPECT_EQ(meter.Right(), 255) << "clamped";
    std::vector<float> quiet(2 * 441, 0.0f);
    meter.Process(quiet.data(), 441); // 20 ms later the peak is still in the window
    EXPECT_EQ(meter.Left(), 128);
    meter.Process(quiet.data(), 441); // 28 ms later it is gone
    EXPECT_EQ(meter.Left(), 0);
    EXPECT_EQ(meter.Right(), 0);
}

TEST(GainTest, RampsLinearlyToTheTarget)
{
    Gain gain;
    gain.SetTarget(0.0f, 0.0f);
    gain.Settle();
    gain.SetTarget(1.0f, 0.5f);
    std::vector<float> ones(2 * 400, 1.0f);
    gain.Process(ones.data(), 400);
    EXPECT_NEAR(ones[0], 1.0f / Gain::RampFrames, 1e-6);
    EXPECT_NEAR(ones[2 * 110], 111.0f / Gain::RampFrames, 1e-4);
    EXPECT_NEAR(ones[2 * 110 + 1], 0.5f * 111.0f / Gain::RampFrames, 1e-4);
    EXPECT_EQ(ones[2 * 399], 1.0f);
    EXPECT_EQ(ones[2 * 399 + 1], 0.5f);
}

TEST(BalanceTest, ScaleEnds)
{
    struct Case {
        int balance;
        float left;
        float right;
    };
    const Case cases[] = { { 0, 1, 1 }, { -128, 1, 0 }, { 128, 0, 1 }, { 64, 0.5f, 1 },
        { -500, 1, 0 }, { 500, 0, 1 } };
    for (const Case& c : cases) {
        const BalanceGains gains = BalanceFor(c.balance);
        EXPECT_FLOAT_EQ(gains.left, c.left) << c.balance;
        EXPECT_FLOAT_EQ(gains.right, c.right) << c.balance;
    }
}

TEST(ShelfFilterTest, ZeroLeavesTheSoundUntouched)
{
    ShelfFilter bass(ShelfFilter::Kind::Low);
    ShelfFilter treble(ShelfFilter::Kind::High);
    bass.SetValue(0);
    treble.SetValue(0);
    std::vector<float> sound(2000);
    for (size_t i = 0; i < sound.size(); ++i)
        sound[i] = static_cast<float>(std::sin(i * 0.3));
    std::vector<float> copy = sound;
    ShelfFilter::ProcessCascade(bass, treble, copy.data(), 1000);
    EXPECT_EQ(copy, sound);
    bass.SetValue(9999);
    EXPECT_EQ(bass.Value(), 256);
}

TEST(ShelfPairTest, SameSoundAsTheTwoShelvesInARow)
{
    struct Case {
        int bass;
        int treble;
    };
    const Case cases[] = { { 128, -96 }, { 256, -256 }, { -256, 256 }, { 256, 0 }, { 0, -256 },
        { 1, 0 }, { -3, 2 }, { 999, -999 } };
    std::vector<float> sound(2 * 20000);
    unsigned seed = 7;
    for (float& v : sound) {
        seed = seed * 1664525u + 1013904223u;
        v = (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.8f;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bass << " " << c.treble);
        ShelfFilter bass(ShelfFilter::Kind::Low);
        ShelfFilter treble(ShelfFilter::Kind::High);
        bass.SetValue(c.bass);
        treble.SetValue(c.treble);
        ShelfPair pair;
        pair.SetValues(c.bass, c.treble);
        EXPECT_EQ(pair.Bass(), std::clamp(c.bass, -256, 256));
        std::vector<float> cascade = sound;
        std::vector<float> combined = sound;
        // Uneven blocks, so that every way through the loops is taken.
        const int blocks[] = { 1024, 7, 1, 2, 3, 5, 640, 4 };
        for (int at = 0, k = 0; at < 20000; ++k) {
            const int count = std::min(blocks[k % 8], 20000 - at);
            ShelfFilter::ProcessCascade(bass, treble, cascade.data() + 2 * at, count);
            pair.Process(combined.data() + 2 * at, count);
            at += count;
        }
        for (size_t i = 0; i < sound.size(); ++i)
            ASSERT_NEAR(combined[i], cascade[i], 1e-5) << i;
    }
}

TEST(ShelfPairTest, ZeroAndZeroLeaveTheSoundUntouched)
{
    ShelfPair pair;
    std::vector<float> sound(2000);
    for (size_t i = 0; i < sound.size(); ++i)
        sound[i] = static_cast<float>(std::sin(i * 0.3));
    std::vector<float> copy = sound;
    pair.SetValues(0, 0);
    pair.Process(copy.data(), 1000);
    EXPECT_EQ(copy, sound);
    // Through a setting and back to 0 and 0.
    pair.SetValues(200, -50);
    pair.Process(copy.data(), 1000);
    EXPECT_NE(copy, sound);
    copy = sound;
    pair.SetValues(0, 0);
    pair.Process(copy.data(), 1000);
    EXPECT_EQ(copy, sound);
}

} // namespace
