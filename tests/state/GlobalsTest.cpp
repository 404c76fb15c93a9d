/*
 * Checks the shared variables of Globals and the functions that turn seconds and bit rate codes
 * into text. The variables outlive a test, so the fixture resets them before and after each one.
 * Option defaults come in two steps: SetOptionDefaults puts in starting values, and
 * SettleOptionDefaults, called once the preferences are read, replaces those still marked as
 * unset. The text tests need no fixture, since they compare returned values and set nothing.
 */
#include "state/Globals.h"
#include "state/TimeText.h"
#include "support/PrintQString.h"

#include <gtest/gtest.h>

namespace {

class GlobalsTest : public ::testing::Test {
protected:
    void SetUp() override { Globals::ResetAll(); }
    void TearDown() override { Globals::ResetAll(); }
};

TEST_F(GlobalsTest, OptionDefaultsBeforeThePreferences)
{
    Globals::SetOptionDefaults();
    EXPECT_TRUE(Globals::Helptexts);
    // This -1 means that no value has been read yet; settling turns it into 2.
    EXPECT_EQ(Globals::FadeAcc, -1);
    EXPECT_EQ(Globals::ExtFade, 2.0);
    EXPECT_EQ(Globals::SlideShowTimeOut, 10);
    EXPECT_EQ(Globals::vleft, -1);
    EXPECT_EQ(Globals::vtop, -1);
    EXPECT_FALSE(Globals::DSize);
    EXPECT_FALSE(Globals::NoVU);
    EXPECT_EQ(Globals::CurrentSkin, "");
    EXPECT_EQ(Globals::Textcol, QColor(100, 100, 100));
    EXPECT_EQ(Globals::HelpCol, QColor(150, 150, 150));
    EXPECT_EQ(Globals::ShadowCol, QColor(255, 255, 255));
    // Everything else keeps its program-start value.
    EXPECT_FALSE(Globals::ClickSound);
    EXPECT_FALSE(Globals::vFades);
    EXPECT_FALSE(Globals::WhiteBoxOn);
    EXPECT_EQ(Globals::AppendList, 0);
    EXPECT_EQ(Globals::fadeval, 0);
    EXPECT_EQ(Globals::Bigfont, "");
}

TEST_F(GlobalsTest, SettlingAfterThePreferences)
{
    struct Case {
        int fadeAcc;
        const char* bigfont;
        int wantFadeAcc;
        const char* wantBigfont;
    };
    // A FadeAcc of 0 or 1 is a real setting and must survive; -1 alone becomes 2. The font is
    // settled separately: in the last row 1 is kept while the empty name becomes Chicago.
    const Case cases[] = {
        { -1, "", 2, "Chicago" }, // nothing read
        { 0, "Monaco", 0, "Monaco" },
        { 1, "", 1, "Chicago" },
    };
    for (const Case& c : cases) {
        Globals::FadeAcc = c.fadeAcc;
        Globals::Bigfont = c.bigfont;
        Globals::SettleOptionDefaults();
        EXPECT_EQ(Globals::FadeAcc, c.wantFadeAcc);
        EXPECT_EQ(Globals::Bigfont, c.wantBigfont);
    }
}

TEST_F(GlobalsTest, ClearInspectionEmptiesTheResults)
{
    // All fields get values other than their reset state, so one that ClearInspection forgets will
    // show.
    Globals::Type = "MPEG-1 Layer III";
    Globals::MP3info = "info";
    Globals::Bits = -128;
    Globals::IDsong = "song";
    Globals::IDartist = "artist";
    Globals::IDAlbum = "album";
    Globals::aWidth = 352;
    Globals::aHeight = 288;
    Globals::SongLength = "00:01:00";
    Globals::ClearInspection();
    EXPECT_EQ(Globals::Type, "");
    EXPECT_EQ(Globals::MP3info, "");
    EXPECT_EQ(Globals::Bits, 0);
    EXPECT_EQ(Globals::IDsong, "");
    EXPECT_EQ(Globals::IDartist, "");
    EXPECT_EQ(Globals::IDAlbum, "");
    EXPECT_EQ(Globals::aWidth, 0);
    EXPECT_EQ(Globals::aHeight, 0);
    // The length is the length routines' own business.
    EXPECT_EQ(Globals::SongLength, "00:01:00");
}

TEST_F(GlobalsTest, ResetKeepsTheArraysAndEmptiesThem)
{
    Globals::SongName[5] = "x";
    Globals::xVol[5] = 100;
    Globals::BitsTable(9, 3) = 128;
    // Taken before the reset, because the array must be emptied in place: an address into it has
    // to stay valid afterwards.
    const QString* before = &Globals::SongName[5];
    Globals::ResetAll();
    EXPECT_EQ(&Globals::SongName[5], before);
    EXPECT_EQ(Globals::SongName[5], "");
    EXPECT_EQ(Globals::xVol[5], 0);
    EXPECT_EQ(Globals::BitsTable(9, 3), 0);
    // Black is the reset state; the greys and white come from SetOptionDefaults, which therefore
    // has to run after a reset.
    EXPECT_EQ(Globals::Textcol, QColor(0, 0, 0));
}

TEST(TimeText, TimeCnv)
{
    // Hours are rounded down, so minutes and seconds stay positive: -1 is hour -1 plus 3599
    // seconds, giving -01:59:59, and -3601 is hour -2 plus 3599. Hours have at least two digits
    // and grow as needed.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        { 0, "00:00:00" },
        { 59, "00:00:59" },
        { 3599, "00:59:59" },
        { 3600, "01:00:00" },
        { 86399, "23:59:59" },
        { 100 * 3600 - 1, "99:59:59" },
        { 100 * 3600, "100:00:00" },
        { -1, "-01:59:59" },
        { -60, "-01:59:00" },
        { -3600, "-01:00:00" },
        { -3601, "-02:59:59" },
        { 2147483647, "596523:14:07" },
        { -2147483647 - 1, "-596524:45:52" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Globals::TimeCnv(c.seconds), c.text) << c.seconds;
}

TEST(TimeText, BitRateTexts)
{
    // The sign carries the channel mode: 128 is stereo, -192 is 192 kbps joint stereo. The codes
    // -1 and 0 have texts of their own. In the last row the magnitude no longer fits an int, so
    // negating the code as an int would overflow.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        { 1, "1 kbps (Stereo)" },
        { 128, "128 kbps (Stereo)" },
        { 320, "320 kbps (Stereo)" },
        { -2, "2 kbps (Joint stereo)" },
        { -192, "192 kbps (Joint stereo)" },
        { -1, "MPEG I Layer II" },
        { 0, "<unrecognized>" },
        { -2147483647 - 1, "2147483648 kbps (Joint stereo)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Globals::getBitrate(c.code), c.text) << c.code;
}

} // namespace
