/*
 * Checks drawing, pictures, fonts and colours by reading pixels back. The shape tests draw in one
 * ink colour on a small white Picture, collect the pixels that are no longer white into a set, and
 * compare it with a set put together from blocks, so that a stray pixel fails as surely as a
 * missing one. Colour, pen, font and clip stay in a picture's Graphics from call to call, so the
 * order of calls within a test matters. Text depends on the installed faces and is held to bounds
 * and comparisons instead of exact pixels.
 */
#include "framework/Fonts.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <set>
#include <utility>
#include <vector>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Unlike white and the pure colours used below, so a pixel of just this colour was painted with
// it; a blend with the background would be neither ink nor white.
const QColor kInk(10, 20, 30);

// Every pixel of the picture that is not white.
PixelSet Ink(const Picture& picture)
{
    // White paint cannot be told from untouched background here, so the tests that must see it
    // fill the picture with another colour first and read single pixels.
    PixelSet ink;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.Pixel(x, y) != QColor(Qt::white))
                ink.insert({ x, y });
    return ink;
}

// The right and bottom edges are exclusive: Block(1, 1, 4, 1) holds x 1 to 4 at y 1. A width or
// height of 0 gives an empty set.
PixelSet Block(int x, int y, int w, int h)
{
    PixelSet set;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            set.insert({ i, j });
    return set;
}

// Pixels shared by several blocks count once, so the sides of a frame may overlap at its corners.
PixelSet Union(std::initializer_list<PixelSet> sets)
{
    PixelSet all;
    for (const PixelSet& s : sets)
        all.insert(s.begin(), s.end());
    return all;
}

// expected is the whole set of painted pixels, not a sample: what is not in it must stay white.
struct LineCase {
    const char* name;
    int penWidth;
    int penHeight;
    int x1, y1, x2, y2;
    PixelSet expected;
};

// The pen hangs to the right of and below each point, and both end points are painted. The 2x1
// line from x 1 to 4 therefore reaches x 5, and the 3x2 line from y 5 up to 3 covers y 3 to 6 and
// x 2 to 4. The direction of drawing makes no difference.
TEST(GraphicsLine, PaintsOnePenBlockPerBresenhamPoint)
{
    // The shallow case pins down the rounding: at x 1 and x 3 the true heights are 0.5 and 1.5,
    // and the points go to y 1 and y 2.
    const std::vector<LineCase> cases = {
        { "horizontal 1x1", 1, 1, 1, 1, 4, 1, Block(1, 1, 4, 1) },
        { "horizontal reversed 1x1", 1, 1, 4, 1, 1, 1, Block(1, 1, 4, 1) },
        { "horizontal 2x1", 2, 1, 1, 1, 4, 1, Block(1, 1, 5, 1) },
        { "horizontal 3x2", 3, 2, 1, 1, 3, 1, Block(1, 1, 5, 2) },
        { "vertical 1x1", 1, 1, 2, 0, 2, 3, Block(2, 0, 1, 4) },
        { "vertical 2x1", 2, 1, 2, 0, 2, 3, Block(2, 0, 2, 4) },
        { "vertical 3x2 upwards", 3, 2, 2, 5, 2, 3, Block(2, 3, 3, 4) },
        { "diagonal 1x1", 1, 1, 0, 0, 3, 3, { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 } } },
        { "diagonal 2x1", 2, 1, 0, 0, 2, 2, Union({ Block(0, 0, 2, 1), Block(1, 1, 2, 1), Block(2, 2, 2, 1) }) },
        { "diagonal 3x2", 3, 2, 0, 0, 2, 2, Union({ Block(0, 0, 3, 2), Block(1, 1, 3, 2), Block(2, 2, 3, 2) }) },
        { "anti-diagonal 1x1", 1, 1, 3, 0, 0, 3, { { 3, 0 }, { 2, 1 }, { 1, 2 }, { 0, 3 } } },
        { "shallow 1x1", 1, 1, 0, 0, 4, 2, { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 2 }, { 4, 2 } } },
        { "single point 1x1", 1, 1, 5, 5, 5, 5, Block(5, 5, 1, 1) },
        { "single point 2x2", 2, 2, 5, 5, 5, 5, Block(5, 5, 2, 2) },
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh picture for each case keeps ink and pen size from carrying over; 12 × 12 leaves
        // a white margin beyond the largest case, which ends at 6.
        Picture picture(12, 12);
        Graphics& g = picture.Graphics();
        g.SetForeColor(kInk);
        g.SetPenWidth(c.penWidth);
        g.SetPenHeight(c.penHeight);
        g.DrawLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Ink(picture), c.expected);
        // Ink accepts anything that is not white, so the exact colour is checked separately.
        for (const auto& [x, y] : c.expected)
            EXPECT_EQ(picture.Pixel(x, y), kInk) << x << "," << y;
    }
}

TEST(GraphicsLine, ClipsAtThePictureEdges)
{
    Picture picture(4, 4);
    Graphics& g = picture.Graphics();
    g.SetForeColor(kInk);
    // Both ends lie outside, and cutting them off must not shift the part between: the pixels stay
    // on the diagonal.
    g.DrawLine(-2, -2, 5, 5);
    EXPECT_EQ(Ink(picture), (PixelSet { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 } }));

    // A frame line running to the width itself, as the LED frame draws it.
    Picture framed(5, 3);
    framed.Graphics().SetForeColor(kInk);
    // The end points x = 5 and y = 3 lie one past the last column and row. Both lines run up to
    // the edge and lose just that last point.
    framed.Graphics().DrawLine(0, 0, 5, 0);
    framed.Graphics().DrawLine(4, 0, 4, 3);
    EXPECT_EQ(Ink(framed), Union({ Block(0, 0, 5, 1), Block(4, 0, 1, 3) }));

    // A big pen at the last pixel keeps only what lies inside.
    Picture corner(4, 4);
    corner.Graphics().SetForeColor(kInk);
    corner.Graphics().SetPenWidth(3);
    corner.Graphics().SetPenHeight(2);
    corner.Graphics().DrawLine(3, 3, 3, 3);
    EXPECT_EQ(Ink(corner), Block(3, 3, 1, 1));
}

TEST(GraphicsShapes, RectanglesAndOvalsStayInsideTheirBounds)
{
    Picture picture(20, 20);
    Graphics& g = picture.Graphics();
    g.SetForeColor(kInk);
    g.FillRect(2, 3, 4, 2);
    EXPECT_EQ(Ink(picture), Block(2, 3, 4, 2));

    // Clearing paints white and leaves pen and colour as they were, so the next shape starts on an
    // empty picture with the same ink.
    g.ClearRect(0, 0, 20, 20);
    EXPECT_TRUE(Ink(picture).empty());

    g.SetPenWidth(2);
    g.DrawRect(1, 1, 6, 5);
    // The pen thickens the sides inwards. Width 2 gives x 1 to 2 on the left and 5 to 6 on the
    // right, while the height is still 1, so the top is y 1 and the bottom y 5.
    EXPECT_EQ(Ink(picture), Union({ Block(1, 1, 6, 1), Block(1, 5, 6, 1), Block(1, 1, 2, 5), Block(5, 1, 2, 5) }));

    g.ClearRect(0, 0, 20, 20);
    // The pen width would otherwise stay at 2 and thicken the oval frame drawn later.
    g.SetPenWidth(1);
    g.FillOval(4, 4, 10, 8);
    const PixelSet filled = Ink(picture);
    EXPECT_FALSE(filled.empty());
    for (const auto& [x, y] : filled) {
        EXPECT_GE(x, 4);
        EXPECT_LT(x, 14);
        EXPECT_GE(y, 4);
        EXPECT_LT(y, 12);
    }
    // The centre of the bounds: 4 + 10 / 2 and 4 + 8 / 2.
    EXPECT_TRUE(filled.count({ 9, 8 }));
    EXPECT_FALSE(filled.count({ 4, 4 })); // corners stay out

    g.ClearRect(0, 0, 20, 20);
    g.DrawOval(4, 4, 10, 8);
    const PixelSet frame = Ink(picture);
    EXPECT_FALSE(frame.count({ 9, 8 })); // hollow
    // The outline may not bulge beyond the filled oval of the same bounds.
    for (const auto& p : frame)
        EXPECT_TRUE(filled.count(p));
    // At mid height the frame touches both sides of its bounds, x 4 and 4 + 10 - 1 = 13.
    EXPECT_TRUE(frame.count({ 4, 8 }));
    EXPECT_TRUE(frame.count({ 13, 8 }));

    // Empty and negative sizes draw nothing.
    g.ClearRect(0, 0, 20, 20);
    g.FillRect(3, 3, 0, 5);
    // A negative width is not turned round into a rectangle to the left of x.
    g.FillRect(3, 3, -4, 5);
    g.DrawRect(3, 3, 5, 0);
    g.FillOval(3, 3, 0, 4);
    EXPECT_TRUE(Ink(picture).empty());
}

TEST(GraphicsClip, ClipRectangleLimitsEveryCall)
{
    Picture picture(10, 10);
    Graphics& g = picture.Graphics();
    g.SetForeColor(kInk);
    g.SetClip(2, 2, 3, 3);
    g.FillRect(0, 0, 10, 10);
    EXPECT_EQ(Ink(picture), Block(2, 2, 3, 3));
    // Lifting the clip affects later calls alone: the block stays as it was cut, and the new line
    // runs the full width.
    g.ClearClip();
    g.DrawLine(0, 9, 9, 9);
    EXPECT_EQ(Ink(picture), Union({ Block(2, 2, 3, 3), Block(0, 9, 10, 1) }));
}

// A 3 × 2 picture: red, white, blue / white, green, white.
std::shared_ptr<Picture> Sample()
{
    // The three pixels left unset keep the white of a new picture; they are the gaps that the
    // transparency test looks at.
    auto picture = NewPicture(3, 2);
    picture->SetPixel(0, 0, Qt::red);
    picture->SetPixel(2, 0, Qt::blue);
    picture->SetPixel(1, 1, Qt::green);
    return picture;
}

TEST(GraphicsPicture, NewPicturesStartWhiteAndKeepTheirSize)
{
    auto picture = NewPicture(7, 3, 32);
    EXPECT_EQ(picture->Width(), 7);
    EXPECT_EQ(picture->Height(), 3);
    EXPECT_EQ(picture->Depth(), 32);
    EXPECT_TRUE(Ink(*picture).empty());
    // Graphics() hands out the same object on each call, so settings made through one call hold
    // for the next; the corner case above sets its pen that way.
    EXPECT_EQ(&picture->Graphics(), &picture->Graphics());
    EXPECT_EQ(picture->Graphics().Width(), 7);
}

TEST(GraphicsPicture, WhiteTransparentPicturesLeaveWhiteOut)
{
    for (bool transparent : { false, true }) {
        SCOPED_TRACE(transparent);
        Picture target(5, 4);
        // On black, a white pixel that was copied and one that was left out look different; on a
        // new white picture they would not.
        target.Graphics().SetForeColor(Qt::black);
        target.Graphics().FillRect(0, 0, 5, 4);
        auto sample = Sample();
        sample->SetTransparent(transparent);
        target.Graphics().DrawPicture(sample, 1, 1);
        EXPECT_EQ(target.Pixel(1, 1), QColor(Qt::red));
        EXPECT_EQ(target.Pixel(3, 1), QColor(Qt::blue));
        EXPECT_EQ(target.Pixel(2, 2), QColor(Qt::green));
        // The sample's white pixels (1, 0), (0, 1) and (2, 1) land at (2, 1), (1, 2) and (3, 2)
        // when it is drawn at (1, 1).
        const QColor gap = transparent ? QColor(Qt::black) : QColor(Qt::white);
        EXPECT_EQ(target.Pixel(2, 1), gap);
        EXPECT_EQ(target.Pixel(1, 2), gap);
        EXPECT_EQ(target.Pixel(3, 2), gap);
        // This corner and the opposite one lie outside the 3 × 2 area and keep the background in
        // both rounds.
        EXPECT_EQ(target.Pixel(0, 0), QColor(Qt::black));
        EXPECT_EQ(target.Pixel(4, 3), QColor(Qt::black));
    }
}

TEST(GraphicsPicture, DrawingIsClippedAtEveryEdge)
{
    struct Case {
        int x, y;
        // Lists the pixels that must differ from the ink background, white ones included, since
        // the sample is drawn opaque unless told otherwise.
        std::vector<std::pair<QPoint, QColor>> expected;
    };
    // At (-1, 0) the sample's columns 1 and 2 land in columns 0 and 1. At (2, -1) the lower row
    // alone is left, and its third pixel falls on x 4, outside. The last two positions miss the
    // target altogether.
    const std::vector<Case> cases = {
        { -1, 0, { { { 0, 0 }, Qt::white }, { { 1, 0 }, Qt::blue }, { { 0, 1 }, Qt::green }, { { 1, 1 }, Qt::white } } },
        { 2, -1, { { { 3, 0 }, Qt::green }, { { 2, 0 }, Qt::white } } },
        { 3, 3, { { { 3, 3 }, Qt::red } } },
        { -3, 0, {} },
        { 4, 4, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Picture target(4, 4);
        target.Graphics().SetForeColor(kInk);
        target.Graphics().FillRect(0, 0, 4, 4);
        target.Graphics().DrawPicture(Sample(), c.x, c.y);
        int changed = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                changed += target.Pixel(x, y) != kInk;
        for (const auto& [point, color] : c.expected)
            EXPECT_EQ(target.Pixel(point.x(), point.y()), color) << point.x() << "," << point.y();
        // With the listed pixels checked one by one, an equal count proves that nothing else was
        // painted.
        EXPECT_EQ(changed, int(c.expected.size()));
    }
    Picture target(2, 2);
    target.Graphics().DrawPicture(std::shared_ptr<Picture>(), 0, 0); // nothing, no crash
    EXPECT_TRUE(Ink(target).empty());
}

TEST(GraphicsPicture, ScaledAndSubRectangleDrawing)
{
    auto sample = Sample();
    Picture target(6, 4);
    // Doubled: each source pixel becomes a 2 × 2 block.
    target.Graphics().DrawPicture(sample, 0, 0, 6, 4, 0, 0, 3, 2);
    // The checked pixels have the source colours exactly, so enlarging must repeat pixels and not
    // blend neighbours. For example, (3, 3) comes from (1, 1), green, and (4, 3) from (2, 1),
    // white.
    EXPECT_EQ(target.Pixel(0, 0), QColor(Qt::red));
    EXPECT_EQ(target.Pixel(1, 1), QColor(Qt::red));
    EXPECT_EQ(target.Pixel(5, 1), QColor(Qt::blue));
    EXPECT_EQ(target.Pixel(2, 2), QColor(Qt::green));
    EXPECT_EQ(target.Pixel(3, 3), QColor(Qt::green));
    EXPECT_EQ(target.Pixel(4, 3), QColor(Qt::white));

    // The right column only, unscaled, with the defaults to the picture's edges.
    Picture part(2, 2);
    // Target position and size come first, then the source position. The source size is left out
    // and runs to the picture's edges, 1 × 2 from column 2, the same as the target size.
    part.Graphics().DrawPicture(sample, 0, 0, 1, 2, 2, 0);
    EXPECT_EQ(part.Pixel(0, 0), QColor(Qt::blue));
    EXPECT_EQ(part.Pixel(0, 1), QColor(Qt::white));
    EXPECT_EQ(part.Pixel(1, 0), QColor(Qt::white));

    // A source rectangle outside the picture reads nothing.
    Picture outside(2, 2);
    outside.Graphics().DrawPicture(sample, 0, 0, 2, 2, 10, 10, 2, 2);
    EXPECT_TRUE(Ink(outside).empty());
}

TEST(GraphicsPicture, SaveLoadAndMask)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sample.png"));
    // PNG keeps pixels without loss, so the colours can be compared exactly after loading.
    ASSERT_TRUE(Sample()->Save(path));
    auto loaded = Picture::FromFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Pixel(0, 0), QColor(Qt::red));
    EXPECT_EQ(loaded->Pixel(1, 1), QColor(Qt::green));
    // A missing file, a folder and bytes that are no image all give nullptr, not an empty picture.
    EXPECT_EQ(Picture::FromFile(dir.filePath(QStringLiteral("missing.png"))), nullptr);
    EXPECT_EQ(Picture::FromFile(dir.path()), nullptr);
    EXPECT_EQ(Picture::FromData(QByteArray("not a picture")), nullptr);

    // The mask is black where the sample has colour and white where it is white.
    auto mask = Sample()->Mask();
    EXPECT_EQ(mask->Pixel(0, 0), QColor(Qt::black));
    EXPECT_EQ(mask->Pixel(1, 0), QColor(Qt::white));

    // Alpha is laid over white, so transparent areas drop out of white-transparent drawing.
    QImage withAlpha(2, 1, QImage::Format_ARGB32);
    // Fully transparent black must come out white, not black: its colour has no weight when laid
    // over white.
    withAlpha.setPixel(0, 0, qRgba(0, 0, 0, 0));
    withAlpha.setPixel(1, 0, qRgba(0, 0, 255, 255));
    Picture fromAlpha(withAlpha);
    EXPECT_EQ(fromAlpha.Pixel(0, 0), QColor(Qt::white));
    EXPECT_EQ(fromAlpha.Pixel(1, 0), QColor(Qt::blue));
}

TEST(GraphicsTarget, DrawsOnAnOwnersImageInAnotherFormat)
{
    QImage backing(4, 4, QImage::Format_ARGB32_Premultiplied);
    backing.fill(Qt::white);
    // Graphics paints into the owner's image itself: the pixels are read back from backing, with
    // no step that copies them there. The image has to outlive the Graphics that points to it.
    Graphics g(&backing);
    g.SetForeColor(kInk);
    g.DrawLine(0, 0, 3, 0);
    EXPECT_EQ(QColor(backing.pixel(3, 0)), kInk);

    // This format stores fewer bits per channel than the ink colour needs, so black and white,
    // which it holds exactly, are used instead.
    QImage indexed(4, 4, QImage::Format_RGB16);
    indexed.fill(Qt::white);
    Graphics g2(&indexed);
    g2.SetForeColor(Qt::black);
    g2.FillRect(0, 0, 2, 2);
    EXPECT_EQ(QColor(indexed.pixel(1, 1)), QColor(Qt::black));
    EXPECT_EQ(QColor(indexed.pixel(2, 2)), QColor(Qt::white));
}

TEST(GraphicsText, InkSitsAboveTheBaselineWithoutGrey)
{
    for (const char* font : { "Geneva", "Monaco", "Chicago" }) {
        SCOPED_TRACE(font);
        Picture picture(120, 40);
        Graphics& g = picture.Graphics();
        g.SetTextFont(QString::fromLatin1(font));
        g.SetTextSize(14);
        g.SetForeColor(kInk);
        const int baseline = 25;
        g.DrawString(QStringLiteral("HELLO"), 10, baseline);
        const PixelSet ink = Ink(picture);
        ASSERT_FALSE(ink.empty());
        // The starting values lie beyond the picture, so the first ink pixel sets all four.
        int left = 1000, right = -1, top = 1000, bottom = -1;
        for (const auto& [x, y] : ink) {
            // Antialiased edges would be mixtures of ink and white, so each pixel that is not
            // white must be pure ink.
            EXPECT_EQ(picture.Pixel(x, y), kInk) << "grey pixel at " << x << "," << y;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        // Rows count downwards and the baseline is the first row below the letters: with 25 the
        // last ink row is 24.
        EXPECT_EQ(bottom, baseline - 1); // capitals rest on the baseline
        EXPECT_GE(top, baseline - g.TextAscent());
        EXPECT_GE(left, 10);
        const double width = g.StringWidth(QStringLiteral("HELLO"));
        // StringWidth is the advance, which includes the space around the letters, so the ink may
        // fall short of it but not run past it.
        EXPECT_LE(right, 10 + int(width));
        // Three quarters of the width allows for that space and still catches letters that are
        // missing or drawn on top of each other.
        EXPECT_GT(right - left + 1, int(width) * 3 / 4);
        EXPECT_GT(g.TextHeight(), g.TextAscent());
    }
}

TEST(GraphicsText, StyleAndSizeChangeTheMeasure)
{
    Picture picture(10, 10);
    Graphics& g = picture.Graphics();
    g.SetTextFont(QStringLiteral("Geneva"));
    g.SetTextSize(10);
    const double small = g.StringWidth(QStringLiteral("Playlist"));
    g.SetTextSize(20);
    const double large = g.StringWidth(QStringLiteral("Playlist"));
    // Twice the size need not give exactly twice the width, since glyph widths may be rounded to
    // whole pixels, so a factor of 1.5 is enough.
    EXPECT_GT(large, small * 1.5);
    g.SetBold(true);
    EXPECT_GT(g.StringWidth(QStringLiteral("Playlist")), large);
    EXPECT_EQ(g.StringWidth(QString()), 0.0);
    // Size 0 selects the default of 12.
    g.SetTextSize(0);
    EXPECT_EQ(g.TextSize(), 12);
}

// Japanese, Chinese and Korean letters, which the classic faces lack, are drawn from an
// installed face that has them: each its own shape, not one and the same missing-glyph box.
TEST(GraphicsText, LettersTheFaceLacksComeFromAnotherInstalledFace)
{
    std::vector<PixelSet> shapes;
    for (const char* letter : { "日", "本", "の", "中", "文", "한", "국" }) {
        SCOPED_TRACE(letter);
        // Picture, position and size are the same for each letter, so two missing-glyph boxes
        // would give equal sets and fail the comparison below.
        Picture picture(24, 24);
        Graphics& g = picture.Graphics();
        g.SetTextFont(QStringLiteral("Geneva"));
        g.SetTextSize(16);
        g.SetForeColor(kInk);
        g.DrawString(QString::fromUtf8(letter), 2, 19);
        const PixelSet ink = Ink(picture);
        EXPECT_FALSE(ink.empty());
        for (const PixelSet& other : shapes)
            EXPECT_NE(ink, other);
        shapes.push_back(ink);
    }
}

TEST(GraphicsText, WrapWidthBreaksIntoLines)
{
    Picture picture(200, 100);
    Graphics& g = picture.Graphics();
    g.SetTextSize(12);
    // Just wide enough for "one two", so "three" must go to the next line. The added 1 makes up
    // for the fraction that the conversion to int cuts off.
    const int wrap = int(g.StringWidth(QStringLiteral("one two"))) + 1;
    g.DrawString(QStringLiteral("one two three four"), 0, 15, wrap);
    int right = -1, bottom = -1;
    for (const auto& [x, y] : Ink(picture)) {
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    EXPECT_LT(right, wrap);
    EXPECT_GT(bottom, 15 + g.TextHeight()); // a third line at least starts below the second
}

TEST(Fonts, ClassicNamesMapToDejaVu)
{
    struct Case {
        const char* name;
        const char* family;
        bool bold;
    };
    // Names are matched without regard to case. An installed family is returned in its proper
    // spelling, and an unknown one falls back to DejaVu Sans. Chicago and System are told from
    // Geneva by weight, as they share its family.
    for (const Case& c : std::vector<Case> { { "Geneva", "DejaVu Sans", false },
             { "geneva", "DejaVu Sans", false }, { "Monaco", "DejaVu Sans Mono", false },
             { "Chicago", "DejaVu Sans", true }, { "System", "DejaVu Sans", true },
             { "Verdana", "DejaVu Sans", false }, { "No Such Font 123", "DejaVu Sans", false },
             { "dejavu serif", "DejaVu Serif", false } }) {
        SCOPED_TRACE(c.name);
        bool bold = false;
        EXPECT_EQ(Fonts::Family(QString::fromLatin1(c.name), &bold), QString::fromLatin1(c.family));
        EXPECT_EQ(bold, c.bold);
        const QFont font = Fonts::Make(QString::fromLatin1(c.name), 9);
        // The size is set in pixels, so text measures the same whatever the resolution of the
        // screen.
        EXPECT_EQ(font.pixelSize(), 9);
        EXPECT_EQ(font.bold(), c.bold);
        // Without this flag the edges of letters would be blended, and the text test above would
        // find grey pixels.
        EXPECT_TRUE(font.styleStrategy() & QFont::NoAntialias);
    }
    // Geneva counts as available although DejaVu Sans is drawn for it. An unknown name gets the
    // same fallback face but is reported as not available.
    EXPECT_TRUE(Fonts::FontAvailable(QStringLiteral("Geneva")));
    EXPECT_TRUE(Fonts::FontAvailable(QStringLiteral("dejavu sans mono")));
    EXPECT_FALSE(Fonts::FontAvailable(QStringLiteral("No Such Font 123")));
    EXPECT_FALSE(Fonts::FontAvailable(QString()));
    ASSERT_GT(Fonts::FontCount(), 0);
    EXPECT_TRUE(Fonts::Families().contains(QStringLiteral("DejaVu Sans")));
    // Valid indexes run from 0 to FontCount() - 1; outside them the name is empty and nothing is
    // thrown.
    EXPECT_EQ(Fonts::FontName(-1), QString());
    EXPECT_EQ(Fonts::FontName(Fonts::FontCount()), QString());
    EXPECT_FALSE(Fonts::FontName(0).isEmpty());
}

} // namespace

#include "framework/Color.h"

namespace {

TEST(Color, ComponentsAreClampedAndPackedAsRRGGBB)
{
    EXPECT_EQ(RGB(0, 255, 0), QColor(0, 255, 0));
    // Each component is clamped by itself: 300 becomes 255, -5 becomes 0, and 128 stays.
    EXPECT_EQ(RGB(300, -5, 128), QColor(255, 0, 128));
    // QColor makes an invalid colour of components out of range, so the clamping has to come
    // before it is built.
    EXPECT_TRUE(RGB(999, 999, 999).isValid());
    EXPECT_EQ(RGBValue(RGB(0x12, 0x34, 0x56)), 0x123456u);
    // The top byte is dropped: 0xff123456 gives the same colour as 0x123456.
    EXPECT_EQ(ColorFromRGBValue(0xff123456u), QColor(0x12, 0x34, 0x56));
    // An invalid colour packs to 0, the same value as black, so the two cannot be told apart
    // afterwards.
    EXPECT_EQ(RGBValue(QColor()), 0u);
}

} // namespace
