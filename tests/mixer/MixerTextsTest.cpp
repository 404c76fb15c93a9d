/*
 * Compares the texts of the mixer's read-outs with tables of inputs and exact results, covering
 * overlap, playback rate and wheel bend.
 */
#include "support/PrintQString.h"

#include "mixer/MixerTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(MixerTexts, OverlapReadOut)
{
    // The count is of leading no-break spaces: one below 10 seconds, none from 10 up, two before a
    // minus sign. Positive fractions keep two decimals ("2.50 s."), but -250 reads "-2.5 sec.".
    const struct {
        int hundredths;
        int spaces;
        const char* rest;
    } cases[] = {
        { 0, 1, "0 sec." }, { 25, 1, "0.25 s." }, { 50, 1, "0.50 s." }, { 200, 1, "2 sec." },
        { 250, 1, "2.50 s." }, { 975, 1, "9.75 s." }, { 1000, 0, "10 sec." }, { 1275, 0, "12.75 s." },
        { 1900, 0, "19 sec." }, { -100, 2, "-1 sec." }, { -400, 2, "-4 sec." }, { -250, 2, "-2.5 sec." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hundredths);
        EXPECT_EQ(MixerTexts::OverlapText(c.hundredths),
            QString(c.spaces, QChar(0x00A0)) + QString::fromLatin1(c.rest));
    }
}

TEST(MixerTexts, RateOffset)
{
    // The text is (rate - 100) / 100 with its sign: 125 gives "+0.25" and 0 gives "-1.00". Only
    // 100 itself reads "+/-0".
    const std::pair<int, const char*> cases[] = { { 100, "+/-0" }, { 101, "+0.01" }, { 110, "+0.10" },
        { 125, "+0.25" }, { 150, "+0.50" }, { 200, "+1.00" }, { 800, "+7.00" }, { 99, "-0.01" },
        { 75, "-0.25" }, { 50, "-0.50" }, { 0, "-1.00" } };
    for (const auto& [rate, text] : cases)
        EXPECT_EQ(MixerTexts::RateOffsetText(rate), QString::fromLatin1(text)) << rate;
}

TEST(MixerTexts, WheelBend)
{
    // One step is a tenth, so 15 reads "+1.5".
    const std::pair<int, const char*> cases[] = { { 0, "+/-0" }, { 1, "+0.1" }, { 4, "+0.4" },
        { 15, "+1.5" }, { 20, "+2.0" }, { -1, "-0.1" }, { -20, "-2.0" } };
    for (const auto& [steps, text] : cases)
        EXPECT_EQ(MixerTexts::BendText(steps), QString::fromLatin1(text)) << steps;
}

} // namespace
