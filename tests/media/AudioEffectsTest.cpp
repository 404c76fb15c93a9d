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

std::vector<float> RenderAll(Resampler& resampler, RampSource& source, int block)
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

TEST(ResamplerTest, OtherRatesInterpolateAndEndOnTime)
{
    for (double rate : { 0.5, 1.05, 2.0, 3.3, 8.0 }) {
        SCOPED_TRACE(rate);
        Resampler resampler;
        resampler.SetRate(rate);
        RampSource source { 20000 };
        const auto out = RenderAll(resampler, source, 512);
        const double expected = std::ceil(20000 / rate);
        EXPECT_NEAR(static_cast<double>(out.size() / 2), expected, 1.0);
        // A straight line is reproduced exactly by the cubic away from the ends.
        for (size_t n = 4; n + 4 < out.size() / 2; n += 97)
            ASSERT_NEAR(out[2 * n], n * rate, 1e-2 * std::max(1.0, n * rate * 1e-3));
        EXPECT_GE(resampler.SourcePosition(), 20000.0);
    }
}

TEST(ResamplerTest, RateChangeMidwayAndZero)
{
    Resampler resampler;
    RampSource source { 5000 };
    std::vector<float> buffer(200);
    auto read = [&](float* out, int count) { return source.Read(out, count); };
    ASSERT_EQ(resampler.Render(buffer.data(), 100, read), 100);
    resampler.SetRate(0.0);
    ASSERT_EQ(resampler.Render(buffer.data(), 100, read), 100);
    EXPECT_EQ(buffer[0], 0.0f);
    EXPECT_DOUBLE_EQ(resampler.SourcePosition(), 100.0);
    resampler.SetRate(1.5);
    ASSERT_EQ(resampler.Render(buffer.data(), 100, read), 100);
    EXPECT_NEAR(buffer[0], 100.0f, 1e-3);
    EXPECT_NEAR(buffer[2 * 99], 100.0f + 99 * 1.5f, 1e-2);
    resampler.SetRate(-3.0);
    EXPECT_EQ(resampler.Rate(), 0.0);
    resampler.SetRate(100.0);
    EXPECT_EQ(resampler.Rate(), Resampler::MaxRate);
}

TEST(ResamplerTest, RateChangesBetweenStraightCopyAndInterpolationLoseNoFrames)
{
    // At rate 1 the source goes straight to the output; other rates interpolate from the
    // buffer. Switching back and forth, every output frame stays on the source's line.
    Resampler resampler;
    RampSource source { 200000 };
    auto read = [&](float* out, int count) { return source.Read(out, count); };
    std::vector<float> buffer(2 * 1000);
    double expected = 0.0;
    const double rates[] = { 1.0, 1.05, 1.0, 2.5, 1.0, 0.7, 1.0 };
    const int blocks[] = { 1000, 333, 1, 997, 4, 3, 1000 };
    for (int round = 0; round < 40; ++round) {
        const double rate = rates[round % 7];
        const int block = blocks[(round * 3) % 7];
        resampler.SetRate(rate);
        ASSERT_EQ(resampler.Render(buffer.data(), block, read), block);
        for (int i = 0; i < block; ++i) {
            ASSERT_NEAR(buffer[2 * i], expected, 2e-2) << "round " << round << " frame " << i;
            ASSERT_NEAR(buffer[2 * i + 1], -expected, 2e-2);
            expected += rate;
        }
        ASSERT_NEAR(resampler.SourcePosition(), expected, 1e-6);
    }
}

TEST(LimiterTest, NothingLeavesAboveTheCeilingAndQuietSoundPassesUntouched)
{
    Limiter limiter;
    std::vector<float> quiet(2000);
    for (size_t i = 0; i < quiet.size(); ++i)
        quiet[i] = 0.9f * static_cast<float>(std::sin(i * 0.05));
    std::vector<float> copy = quiet;
    limiter.Process(copy.data(), 1000);
    EXPECT_EQ(copy, quiet);

    std::vector<float> loud(20000);
    for (size_t i = 0; i < loud.size(); ++i)
        loud[i] = 3.0f * static_cast<float>(std::sin(i * 0.05));
    limiter.Process(loud.data(), 10000);
    for (float v : loud)
        ASSERT_LE(std::fabs(v), Limiter::Ceiling + 1e-6f);
    EXPECT_LT(limiter.GainReduction(), 0.5f);
    // Recovers towards unity once the sound is quiet again.
    std::vector<float> silence(2 * 44100, 0.0f);
    limiter.Process(silence.data(), 44100);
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
