// The ranges of the per-song settings: every stored number comes back within its range.
#include "state/SongRanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Globals::SongEntry;
namespace Ranges = Globals::SongRanges;

TEST(SongRanges, EveryValueIsBroughtIntoItsRange)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    SongEntry wild;
    wild.xfade = std::nan("");
    wild.vol = kMax;
    wild.pitch = kMin;
    wild.bal = 999;
    wild.bass = kMin;
    wild.treble = kMax;
    wild.fadeIn = -1;
    wild.fadeOut = 99;
    wild.bitrate = kMin;
    const SongEntry clamped = Ranges::Clamped(wild);
    EXPECT_DOUBLE_EQ(clamped.xfade, 0.0);
    EXPECT_EQ(clamped.vol, 200);
    EXPECT_EQ(clamped.pitch, 0);
    EXPECT_EQ(clamped.bal, 128);
    EXPECT_EQ(clamped.bass, -256);
    EXPECT_EQ(clamped.treble, 256);
    EXPECT_EQ(clamped.fadeIn, 0);
    EXPECT_EQ(clamped.fadeOut, 19);
    EXPECT_EQ(clamped.bitrate, -448);
    EXPECT_EQ(Ranges::Clamped(clamped), clamped);

    SongEntry overlap;
    overlap.xfade = -1e300;
    EXPECT_DOUBLE_EQ(Ranges::Clamped(overlap).xfade, -4.0);
    overlap.xfade = 2.25;
    EXPECT_DOUBLE_EQ(Ranges::Clamped(overlap).xfade, 2.25);
    EXPECT_EQ(Ranges::Clamped(SongEntry {}), SongEntry {});
}

TEST(SongRanges, LengthsAndTrimPoints)
{
    struct Case {
        int duration, trimStart, trimEnd;
        int expectedDuration, expectedStart, expectedEnd;
    };
    const Case cases[] = {
        { 200, 10, 150, 200, 10, 150 },            // within: kept
        { 200, -5, 999, 200, 0, 200 },             // within the song's length
        { 200, 180, 100, 200, 0, 100 },            // a start past the end is unset
        { 200, 100, 100, 200, 0, 100 },
        { 200, 200, 0, 200, 0, 0 },                // ... as is one at the song's end
        { 200, 30, 0, 200, 30, 0 },                // an end of 0 is unset
        { 0, std::numeric_limits<int>::max(), 0, 0, 0, 0 },   // past any length
        { 0, 359999, 0, 0, 0, 0 },
        { 0, 359998, 0, 0, 359998, 0 },            // a start any song may hold: kept
        { -1, 5, 40, 0, 5, 40 },                   // no measurement: not measured
        { std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max(), 0, 0, 0 },
        { 359999, 0, 359999, 359999, 0, 359999 },  // 99:59:59 is the longest shown
        { 360000, 0, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " " << c.trimStart << " " << c.trimEnd);
        SongEntry entry;
        entry.duration = c.duration;
        entry.trimStart = c.trimStart;
        entry.trimEnd = c.trimEnd;
        const SongEntry clamped = Ranges::Clamped(entry);
        EXPECT_EQ(clamped.duration, c.expectedDuration);
        EXPECT_EQ(clamped.trimStart, c.expectedStart);
        EXPECT_EQ(clamped.trimEnd, c.expectedEnd);
        EXPECT_EQ(Ranges::Clamped(clamped), clamped);
    }
}
