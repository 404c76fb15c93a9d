/*
 * Checks an LED text display pixel by pixel against fixed sizes and coordinates. The fixture puts
 * one display on a window and gives background, lit parts, dim parts and the two frame sides a
 * colour each, so a single pixel tells what was drawn there. A test sets text, style and spacing,
 * has the display redraw itself, then reads its picture or counts a colour in it. Positions are a
 * cell's left edge x0 plus an offset within the cell; without spacing the first cell has x0 = 1.
 */
#include "display/LEDclass.h"

#include "framework/Picture.h"
#include "framework/Window.h"
#include "support/PrintQString.h"

#include <gtest/gtest.h>

namespace {

const QColor kBg(0, 0, 255);
const QColor kLit(0, 255, 0);
const QColor kUnlit(0, 50, 0);
const QColor kUpperLeft(255, 0, 0);
const QColor kBottomRight(255, 255, 0);

class LEDclassTest : public ::testing::Test {
protected:
    // Update() comes last because size and picture are worked out from the fields set before it.
    // Other settings, such as frame, are left as they are, so a test sets them before calling
    // this.
    LEDclass& Led(const QString& text, int type, int spacing = 0)
    {
        led->txt = text;
        led->type = type;
        led->spacing = spacing;
        led->Update();
        return *led;
    }
    QColor At(int x, int y) const { return led->Image()->Pixel(x, y); }
    int Count(const QColor& color) const
    {
        int n = 0;
        for (int y = 0; y < led->Height(); ++y)
            for (int x = 0; x < led->Width(); ++x)
                n += At(x, y) == color;
        return n;
    }

    void SetUp() override
    {
        window.SetBounds(0, 0, 300, 100);
        led = new LEDclass(&window, 10, 10, 140, 25);
        led->bgColor = kBg;
        led->lit = kLit;
        led->unlit = kUnlit;
        led->upperleft = kUpperLeft;
        led->bottomright = kBottomRight;
    }

    Window window;
    // Made anew for each test. Its starting size of 140 by 25 matches no row of the size table, so
    // a size that was not recomputed shows up.
    LEDclass* led { nullptr };
};

TEST_F(LEDclassTest, SizesFollowTextStyleAndSpacingKeepingTheTopLeftCorner)
{
    struct Case {
        const char* text;
        int type;
        int spacing;
        int width, height;
        const char* txtAfter;
    };
    // Styles 0 to 3 advance 10 pixels a character, style 4 only 7. In style 1 the eight characters
    // of "00:00:00" give 8 * 10 + 8 = 88. Spacing is added on both sides: 3 turns 17 by 22 into 23
    // by 28. An empty text becomes one blank and keeps the size of one cell.
    const Case cases[] = {
        { "00:00:00", 1, 0, 88, 23, "00:00:00" },
        { "", 1, 0, 18, 23, " " },
        { "", 0, 0, 17, 22, " " },
        { "where?", 1, 0, 68, 23, "where?" },
        { "88", 4, 0, 23, 17, "88" },
        { "8", 0, 3, 23, 28, "8" },
        { "88", 5, 0, 27, 22, "88" },
        { "88", 2, 0, 28, 23, "88" },
        { "88", 3, 0, 27, 22, "88" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " type " + std::to_string(c.type));
        Led(QString::fromUtf8(c.text), c.type, c.spacing);
        EXPECT_EQ(led->Width(), c.width);
        EXPECT_EQ(led->Height(), c.height);
        EXPECT_EQ(led->Left(), 10);
        EXPECT_EQ(led->Top(), 10);
        EXPECT_EQ(led->txt, QString::fromUtf8(c.txtAfter));
        EXPECT_EQ(led->Image()->Width(), c.width);
    }
}

TEST_F(LEDclassTest, CounterTextInStyleOneLightsDigitsAndColonDots)
{
    Led(QStringLiteral("00:00:00"), 1);
    // First "0" (x0 = 1): segment a from (5,4) to (11,4) with a 2-by-2 pen, f and b lit, g not.
    EXPECT_EQ(At(5, 4), kLit);
    // The pen is 2 by 2, so a segment ending at (11,4) also covers (12,5).
    EXPECT_EQ(At(12, 5), kLit);
    EXPECT_EQ(At(5, 17), kLit);  // e / d corner
    EXPECT_EQ(At(8, 10), kUnlit); // g of a zero stays dim
    EXPECT_EQ(At(8, 7), kUnlit);  // colon dots of a digit cell are dim
    EXPECT_EQ(At(8, 13), kUnlit);
    EXPECT_EQ(At(13, 10), kBg);  // between the segments
    // ":" cells at x0 = 21 and 51: all segments dim, both dots lit (2 by 2).
    for (int x0 : { 21, 51 }) {
        EXPECT_EQ(At(x0 + 4, 4), kUnlit);
        EXPECT_EQ(At(x0 + 10, 17), kUnlit);
        EXPECT_EQ(At(x0 + 7, 7), kLit);
        EXPECT_EQ(At(x0 + 8, 8), kLit);
        EXPECT_EQ(At(x0 + 7, 13), kLit);
        EXPECT_EQ(At(x0 + 8, 14), kLit);
    }
    // Last "0" at x0 = 71: its right side ends at 71 + 10 + 1.
    EXPECT_EQ(At(82, 17), kLit);
    EXPECT_EQ(At(83, 17), kBg);
}

TEST_F(LEDclassTest, EverySegmentOfEachCharacterIsLitExactlyAsTheDigitTableSays)
{
    // Style 0, one character: sample the middle of each segment a..g and the three dots.
    struct Probe {
        int dx, dy;
    };
    // Offsets from x0 = 1, in the order a to g. Segment d is probed at dx 5 and not in its centre,
    // because the period dot lies at dx 7 and would be mistaken for the segment.
    const Probe segment[7] = { { 7, 4 }, { 10, 7 }, { 10, 14 }, { 5, 17 }, { 4, 14 }, { 4, 7 }, { 7, 10 } };
    const struct {
        QChar c;
        // Indexes 0 to 6 stand for the segments, 7 and 8 for the upper and lower colon dot. The
        // two literals in each row are joined by the compiler into one string.
        const char* lit; // a..g, then colon dots, then period
    } cases[] = {
        { u'0', "1111110" "00" }, { u'1', "0110000" "00" }, { u'2', "1101101" "00" },
        { u'3', "1111001" "00" }, { u'4', "0110011" "00" }, { u'5', "1011011" "00" },
        { u'6', "1011111" "00" }, { u'7', "1110000" "00" }, { u'8', "1111111" "00" },
        { u'9', "1110011" "00" }, { u'-', "0000001" "00" }, { u'_', "0001000" "00" },
        { u':', "0000000" "11" }, { u'.', "0000000" "00" }, { u'A', "0000000" "00" },
        { u' ', "0000000" "00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.c).toStdString());
        Led(QString(c.c), 0);
        for (int s = 0; s < 7; ++s)
            EXPECT_EQ(At(1 + segment[s].dx, segment[s].dy), c.lit[s] == '1' ? kLit : kUnlit) << "segment " << s;
        EXPECT_EQ(At(8, 7), c.lit[7] == '1' ? kLit : kUnlit);
        EXPECT_EQ(At(8, 13), c.lit[8] == '1' ? kLit : kUnlit);
        // The period dot lies on segment d; only "." lights it without d.
        if (c.c == u'.') {
            // The table row for "." expects segment d dim at its probe, so this pixel is lit by
            // the dot alone.
            EXPECT_EQ(At(8, 17), kLit);
        }
    }
}

TEST_F(LEDclassTest, SpacingShiftsTheCell)
{
    // Spacing 3 moves the cell to x0 = 4, y0 = 3. The left segments at dx 4 then start at x = 8
    // and the right ones at dx 10 lie at x = 14, with background just outside both.
    Led(QStringLiteral("8"), 0, 3);
    EXPECT_EQ(At(8, 7), kLit);
    EXPECT_EQ(At(14, 7), kLit);
    EXPECT_EQ(At(7, 7), kBg);
    EXPECT_EQ(At(15, 7), kBg);
    EXPECT_EQ(At(11, 10), kUnlit); // upper colon dot at (x0 + 7, y0 + 7)
}

TEST_F(LEDclassTest, DottedStylesShareTheOutlineButLightDots)
{
    Led(QStringLiteral("7"), 2);
    // Style 2 lights every second pixel of segment a, and the pixels between keep the dim colour.
    for (int x : { 5, 7, 9, 11 })
        EXPECT_EQ(At(x, 4), kLit) << x;
    for (int x : { 6, 8, 10 })
        EXPECT_EQ(At(x, 4), kUnlit) << x;
    EXPECT_EQ(At(5, 16), kUnlit); // d of style 2 ends at dy 16, dim for a 7
    EXPECT_EQ(At(5, 17), kBg);

    Led(QStringLiteral("7"), 3);
    // Three 2-by-2 blocks at dx 4, 7 and 10 over a dim 2-pixel line.
    for (int x : { 5, 6, 8, 9, 11, 12 })
        EXPECT_EQ(At(x, 4), kLit) << x;
    EXPECT_EQ(At(7, 4), kUnlit);
    EXPECT_EQ(At(10, 4), kUnlit);
}

TEST_F(LEDclassTest, SmallStyleHasNoDimColonDots)
{
    Led(QStringLiteral("88"), 4);
    // The cell is smaller here: the second one starts at x0 = 1 + 7 = 8, and the colon dots lie at
    // dx 6 instead of 7.
    EXPECT_EQ(At(5, 4), kLit);
    EXPECT_EQ(At(9, 12), kLit);
    EXPECT_EQ(At(7, 6), kBg);  // where a colon dot would be
    EXPECT_EQ(At(12, 4), kLit); // second cell at x0 = 8
    Led(QStringLiteral("::"), 4);
    EXPECT_EQ(At(7, 6), kLit);
    EXPECT_EQ(At(7, 10), kLit);
}

TEST_F(LEDclassTest, FrameCornersEndInTheBottomRightColour)
{
    // Has to be set before Led(), whose Update() draws the frame.
    led->frame = true;
    Led(QStringLiteral("1"), 0);
    const int w = led->Width();
    const int h = led->Height();
    EXPECT_EQ(At(0, 0), kUpperLeft);
    // The top and left edges stop one pixel short: the last pixel of each belongs to the bottom
    // and right edges.
    EXPECT_EQ(At(w - 2, 0), kUpperLeft);
    EXPECT_EQ(At(0, h - 2), kUpperLeft);
    EXPECT_EQ(At(w - 1, 0), kBottomRight);
    EXPECT_EQ(At(0, h - 1), kBottomRight);
    EXPECT_EQ(At(w - 1, h - 1), kBottomRight);
    EXPECT_EQ(At(5, h - 1), kBottomRight);
    EXPECT_EQ(At(w - 1, 5), kBottomRight);
}

TEST_F(LEDclassTest, UnknownStyleDrawsOnlyTheBackground)
{
    // The size is still that of two 10-pixel cells plus 7, and each of its pixels is background,
    // so not even dim segments are drawn.
    Led(QStringLiteral("88"), 5);
    EXPECT_EQ(Count(kBg), 27 * 22);
}

TEST_F(LEDclassTest, TextWithoutLedCharactersLightsNothing)
{
    // None of these characters has an LED shape, yet their cells still show dim segments.
    Led(QStringLiteral("where?"), 1);
    EXPECT_EQ(Count(kLit), 0);
    EXPECT_GT(Count(kUnlit), 0);
}

TEST_F(LEDclassTest, TrailingBulletsBecomeLeadingSpaces)
{
    // Two bullets at the end become two blanks in front, which right-aligns the digit. The third
    // cell has x0 = 21, and dx 10 is the upper right segment that a "1" lights.
    Led(QStringLiteral("1") + QChar(0x2022) + QChar(0x2022), 0);
    EXPECT_EQ(led->txt, QStringLiteral("  1"));
    EXPECT_EQ(At(21 + 10, 7), kLit); // the "1" stands in the third cell
    EXPECT_EQ(At(1 + 10, 7), kUnlit);
}

TEST_F(LEDclassTest, DisplayPadsToTheFieldWidthButNeverCuts)
{
    // A field of 5 puts three blanks before "12". A longer text stays whole, and a width of zero
    // or below adds nothing.
    led->type = 1;
    led->digits = 5;
    led->display(QStringLiteral("12"));
    EXPECT_EQ(led->txt, QStringLiteral("   12"));
    led->display(QStringLiteral("123456"));
    EXPECT_EQ(led->txt, QStringLiteral("123456"));
    led->digits = 0;
    led->display(QStringLiteral("12"));
    EXPECT_EQ(led->txt, QStringLiteral("12"));
    led->digits = -3;
    led->display(QStringLiteral("12"));
    EXPECT_EQ(led->txt, QStringLiteral("12"));
}

TEST_F(LEDclassTest, UpdateTwiceDrawsTheSameImage)
{
    Led(QStringLiteral("12:34"), 1);
    // A deep copy, so that the second Update() cannot draw into the image it is compared with.
    const QImage first = led->Image()->Image().copy();
    led->Update();
    EXPECT_EQ(led->Image()->Image(), first);
}

TEST_F(LEDclassTest, RepaintDrawsTheTextAtTheControlsOwnSize)
{
    // Update() is not called here: Draw() alone has to bring the control from 140 by 25 to the
    // size of its text.
    led->txt = QStringLiteral("12:00:00");
    led->type = 1;
    auto screen = NewPicture(300, 100);
    led->Draw(screen->Graphics());
    EXPECT_EQ(led->Width(), 88);
    EXPECT_EQ(led->Height(), 23);
    EXPECT_EQ(screen->Pixel(10, 10), kBg);
    EXPECT_EQ(screen->Pixel(10 + 87, 10 + 22), kBg);
    EXPECT_EQ(screen->Pixel(10 + 88, 10), QColor(255, 255, 255)); // the layout's old size is gone
    EXPECT_EQ(screen->Pixel(10 + 21 + 7, 10 + 7), kLit);
}

} // namespace
