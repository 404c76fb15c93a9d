/*
 * Draws a text as a row of seven-segment cells, using line tables for the shapes and strings that
 * tell which characters light each segment. A new text enters through display, which pads it and
 * calls Update; Update fits the control's size to the text, composes the whole row off-screen and
 * copies it in. Repaints go through Update too, except while a cover picture is shown. The flag
 * m_covered decides between the two, and any Update clears it.
 */
#include "display/LEDclass.h"

#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "mainwindow/SkinDrawing.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// A text padded on the right with this character shows right-aligned.
constexpr char16_t kFiller = 0x2022;

// The values index the segment tables and kLitBy, so all of these must keep the same order;
// kSegments, coming last, is their size.
enum Element { A, B, C, D, E, F, G, kSegments };

struct Line {
    int x1, y1, x2, y2;
};

// Solid segments of styles 0/1, the outline of styles 2/3 and style 4, by element a..g.
constexpr std::array<Line, kSegments> kSolid01 { { { 4, 4, 10, 4 }, { 10, 4, 10, 10 },
    { 10, 10, 10, 17 }, { 4, 17, 10, 17 }, { 4, 10, 4, 17 }, { 4, 4, 4, 10 }, { 4, 10, 10, 10 } } };
constexpr std::array<Line, kSegments> kSolid23 { { { 4, 4, 10, 4 }, { 10, 4, 10, 10 },
    { 10, 10, 10, 16 }, { 4, 16, 10, 16 }, { 4, 10, 4, 16 }, { 4, 4, 4, 10 }, { 4, 10, 10, 10 } } };
constexpr std::array<Line, kSegments> kSolid4 { { { 4, 4, 8, 4 }, { 8, 4, 8, 8 }, { 8, 8, 8, 12 },
    { 4, 12, 8, 12 }, { 4, 8, 4, 12 }, { 4, 4, 4, 8 }, { 4, 8, 8, 8 } } };

// The characters that light each element.
const char* const kLitBy[kSegments] = { "02356789", "01234789", "013456789", "023568_", "0268",
    "045689", "2345689-" };

bool Lights(int element, QChar c)
{
    // Zero is excluded because strchr also finds the terminator, so a null character would light
    // every element. The limit of 128 keeps the cast to char from turning another character into a
    // digit.
    return c.unicode() < 128 && c.unicode() != 0 && std::strchr(kLitBy[element], char(c.unicode())) != nullptr;
}

const std::array<Line, kSegments>& SolidFor(int type)
{
    if (type == 4)
        return kSolid4;
    return type <= 1 ? kSolid01 : kSolid23;
}

void DrawDot(Graphics& g, int x0, int y0, int dx, int dy)
{
    g.DrawLine(x0 + dx, y0 + dy, x0 + dx, y0 + dy);
}

// A lit segment of the dotted styles: dots every `step` pixels along the outline's line.
void DrawDotted(Graphics& g, int x0, int y0, const Line& l, int step)
{
    // Segments run straight across or straight down, so the larger difference is the length. From
    // x 4 to 10 with step 2 the dots fall on 4, 6, 8 and 10; with step 3 on 4, 7 and 10.
    const int length = std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1));
    const int sx = l.x2 > l.x1 ? 1 : 0;
    const int sy = l.y2 > l.y1 ? 1 : 0;
    for (int d = 0; d <= length; d += step)
        DrawDot(g, x0, y0, l.x1 + sx * d, l.y1 + sy * d);
}

void DrawSegment(Graphics& g, int type, bool litPass, int x0, int y0, int element)
{
    const Line& l = SolidFor(type)[size_t(element)];
    // Only the lit pass is dotted; the dim outline beneath it keeps its full lines in these
    // styles.
    if (litPass && (type == 2 || type == 3)) {
        DrawDotted(g, x0, y0, l, type == 2 ? 2 : 3);
        return;
    }
    g.DrawLine(x0 + l.x1, y0 + l.y1, x0 + l.x2, y0 + l.y2);
}

} // namespace

LEDclass::LEDclass(Window* window, int left, int top, int width, int height, Control* encloser)
    : Canvas(window, left, top, width, height, encloser)
{
    Paint = [this](class Graphics& g) { Event_Paint(g); };
}

int LEDclass::WidthFor(int type, int spacing, int n)
{
    // Eight characters without spacing take 7 * 8 + 9 = 65 pixels here, against 10 * 8 + 7 = 87 in
    // style 0.
    if (type == 4)
        return 7 * n + 9 + 2 * spacing;
    const int e = (type == 1 || type == 2) ? 1 : 0;
    return 10 * n + 7 + e + 2 * spacing;
}

int LEDclass::HeightFor(int type, int spacing)
{
    if (type == 4)
        return 17 + 2 * spacing;
    const int e = (type == 1 || type == 2) ? 1 : 0;
    return 22 + e + 2 * spacing;
}

void LEDclass::display(const QString& s)
{
    // With digits at 5, "1:23" gets one space in front. A longer text makes the difference
    // negative, which the max turns into no padding.
    txt = QString(std::max(0, int(digits - s.length())), QLatin1Char(' ')) + s;
    Update();
}

void LEDclass::Event_Paint(class Graphics& g)
{
    // Update may give the control a new image of another size: g is not used.
    (void)g;
    if (!m_covered)
        Update();
}

void LEDclass::Cover(const std::shared_ptr<Picture>& picture)
{
    if (!picture)
        return;
    SetBounds(Left(), Top(), picture->Width(), picture->Height());
    Graphics().DrawPicture(picture, 0, 0);
    // From here Event_Paint leaves the canvas alone, so a repaint does not replace the picture
    // with characters.
    m_covered = true;
}

void LEDclass::Update()
{
    m_covered = false;
    // An empty text becomes one blank cell, so the control keeps at least the width of one
    // character.
    if (txt.isEmpty())
        txt = QStringLiteral(" ");
    // A negative margin is taken as none; the program only uses 0.
    const int s = std::max(0, spacing);
    // The size is taken before the fillers are moved below; that is sound because the move keeps
    // the text's length.
    const int width = WidthFor(type, s, int(txt.length()));
    const int height = HeightFor(type, s);
    if (Width() != width)
        SetWidth(width);
    if (Height() != height)
        SetHeight(height);

    auto picture = NewPicture(width, height, MainScreenDepth());
    auto& g = picture->Graphics();
    g.SetUseOldRenderer(true);
    g.SetForeColor(bgColor);
    g.FillRect(0, 0, width, height);

    if (frame) {
        g.SetPenWidth(1);
        g.SetPenHeight(1);
        g.SetForeColor(upperleft);
        g.DrawLine(0, 0, width, 0);
        g.DrawLine(0, 0, 0, height);
        // Drawn after the upper left edges, this colour wins at the corners where the lines cross.
        g.SetForeColor(bottomright);
        g.DrawLine(0, height - 1, width, height - 1);
        g.DrawLine(width - 1, 0, width - 1, height);
    }

    // Each pass swaps one trailing filler for a leading space, so "12" with two fillers ends as
    // two spaces and "12". The result stays in txt, and a later Update finds nothing left to move.
    while (txt.endsWith(QChar(kFiller)))
        txt = QLatin1Char(' ') + txt.left(txt.length() - 1);

    if (type >= 0 && type <= 4) {
        const int pen = (type == 1 || type == 3) ? 2 : 1;
        g.SetPenWidth(pen);
        g.SetPenHeight(pen);
        const int pitch = type == 4 ? 7 : 10;
        const int colonX = type == 4 ? 6 : 7;
        const int upperY = type == 4 ? 6 : 7;
        const int lowerY = type == 4 ? 10 : 13;
        const int periodY = type == 4 ? 12 : 17;
        static constexpr int kUnlitOrder[] = { A, F, E, D, B, C, G };
        static constexpr int kLitOrder[] = { A, B, F, D, E, C, G };
        for (int i = 0; i < txt.length(); ++i) {
            const QChar c = txt.at(i);
            // The third cell (i = 2) of style 0 without spacing starts at 2 * 10 + 0 + 1 = 21.
            const int x0 = i * pitch + s + 1;
            const int y0 = s;
            g.SetForeColor(unlit);
            // The dim segments must come first, as lit ones share their pixels and have to cover
            // them.
            for (int element : kUnlitOrder)
                DrawSegment(g, type, false, x0, y0, element);
            if (type != 4) {
                DrawDot(g, x0, y0, colonX, upperY);
                DrawDot(g, x0, y0, colonX, lowerY);
            }
            g.SetForeColor(lit);
            // A colon or period is in none of the kLitBy strings, so it lights no segment here and
            // gets its dots below.
            for (int element : kLitOrder)
                if (Lights(element, c))
                    DrawSegment(g, type, true, x0, y0, element);
            if (c == QLatin1Char(':')) {
                DrawDot(g, x0, y0, colonX, upperY);
                DrawDot(g, x0, y0, colonX, lowerY);
            }
            if (c == QLatin1Char('.'))
                DrawDot(g, x0, y0, colonX, periodY);
        }
    }
    Graphics().DrawPicture(picture, 0, 0);
}
