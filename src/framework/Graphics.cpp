/*
 * Draws shapes, pictures and text on a borrowed QImage. Shapes and pictures are written straight
 * into the scan lines as 32-bit words, while text goes through QPainter. The drawing calls take
 * the drawable area from Bounds(), which also brings the image back to a direct 32-bit format, so
 * it must run before a scan line of the target is cast to QRgb. The text calls share one QFont,
 * built on demand and dropped when a style setter changes a value.
 */
#include "framework/Graphics.h"

#include "framework/Fonts.h"
#include "framework/Picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr QRgb kWhite = 0xffffffffu;

// Alpha is masked off, so 0x00ffffff counts as white just like 0xffffffff.
bool IsWhite(QRgb pixel)
{
    return (pixel & 0xffffffu) == 0xffffffu;
}

QRgb Opaque(const QColor& color)
{
    // The colour's own alpha is dropped: a half-transparent red paints as solid red.
    return color.rgb() | 0xff000000u;
}

// Formats whose pixels are 32-bit 0xAARRGGBB words, where an opaque colour is written as is.
bool IsDirect32(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

Graphics::Graphics(QImage* target)
    : m_target(target)
{
    // The assignment replaces the caller's own image, so scan line pointers taken from it earlier
    // no longer hold.
    if (m_target && !m_target->isNull() && !IsDirect32(m_target->format()))
        *m_target = m_target->convertToFormat(QImage::Format_RGB32);
}

Graphics::~Graphics() = default;

int Graphics::Width() const
{
    return m_target ? m_target->width() : 0;
}

int Graphics::Height() const
{
    return m_target ? m_target->height() : 0;
}

// Const, yet it may convert the image behind m_target. With no usable target it returns a default
// QRect, whose right and bottom are -1; every fill then finds nothing to paint, which is why the
// drawing methods need no null check of their own.
QRect Graphics::Bounds() const
{
    if (!m_target || m_target->isNull())
        return {};
    // The owner may have replaced the image since; keep the pixels in a direct format.
    if (!IsDirect32(m_target->format()))
        *m_target = m_target->convertToFormat(QImage::Format_RGB32);
    QRect bounds = m_target->rect();
    if (m_hasClip)
        bounds &= m_clip;
    return bounds;
}

void Graphics::SetClip(int x, int y, int w, int h)
{
    m_hasClip = true;
    // A negative size becomes 0, and an empty clip blocks all drawing until ClearClip().
    m_clip = QRect(x, y, std::max(w, 0), std::max(h, 0));
}

void Graphics::ClearClip()
{
    m_hasClip = false;
    m_clip = QRect();
}

QRect Graphics::Clip() const
{
    // The clip comes back as it was set, even where it reaches past the target; Bounds() does the
    // cutting.
    return m_hasClip ? m_clip : QRect(0, 0, Width(), Height());
}

void Graphics::FillClipped(QRect rect, QRgb color)
{
    rect &= Bounds();
    if (rect.isEmpty())
        return;
    // QRect's right() and bottom() are the last pixels inside, so the loop includes bottom() and
    // the fill ends at right() + 1.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_target->scanLine(y));
        std::fill(line + rect.left(), line + rect.right() + 1, color);
    }
}

// Both x1 and x2 are painted. The caller passes the bounds in so that a shape asks for them once,
// not once per row; a span with x1 > x2 paints nothing.
void Graphics::FillSpan(int x1, int x2, int y, QRgb color, const QRect& bounds)
{
    if (y < bounds.top() || y > bounds.bottom())
        return;
    x1 = std::max(x1, bounds.left());
    x2 = std::min(x2, bounds.right());
    if (x1 > x2)
        return;
    auto* line = reinterpret_cast<QRgb*>(m_target->scanLine(y));
    std::fill(line + x1, line + x2 + 1, color);
}

void Graphics::FillRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    FillClipped(QRect(x, y, w, h), Opaque(m_foreColor));
}

void Graphics::ClearRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    FillClipped(QRect(x, y, w, h), kWhite);
}

void Graphics::DrawRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    const QRgb color = Opaque(m_foreColor);
    // The pen is cut to the shape so the frame never leaves it: a pen 5 wide on a rectangle 3 wide
    // fills the full width.
    const int pw = std::min(m_penWidth, w);
    const int ph = std::min(m_penHeight, h);
    FillClipped(QRect(x, y, w, ph), color);
    FillClipped(QRect(x, y + h - ph, w, ph), color);
    FillClipped(QRect(x, y, pw, h), color);
    FillClipped(QRect(x + w - pw, y, pw, h), color);
}

namespace {

// The pixels of row `row` (0-based) of an oval w × h that lie inside it, judged by the pixel
// centres; returns false when the row has none. Offsets are from the oval's left edge.
bool OvalSpan(int w, int h, int row, int* first, int* last)
{
    if (w <= 0 || h <= 0 || row < 0 || row >= h)
        return false;
    const double rx = w / 2.0;
    const double ry = h / 2.0;
    // dy is the row centre's distance from the middle, scaled to -1..1. For row 0 of a 4 × 4 oval
    // it is -0.75, inside is 0.4375 and half about 1.32, so the span runs from column 1 to 2; row
    // 1 gives 0 to 3.
    const double dy = (row + 0.5 - ry) / ry;
    const double inside = 1.0 - dy * dy;
    if (inside < 0)
        return false;
    const double half = rx * std::sqrt(inside);
    // Pixel column c is inside when |c + 0.5 - rx| <= half.
    const int a = int(std::ceil(rx - half - 0.5));
    const int b = int(std::floor(rx + half - 0.5));
    *first = std::max(a, 0);
    *last = std::min(b, w - 1);
    // Tip rows of a narrow oval can miss every pixel centre: row 0 of a 2 × 10 oval gives first 1
    // and last 0.
    return *first <= *last;
}

} // namespace

void Graphics::FillOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    const QRect bounds = Bounds();
    const QRgb color = Opaque(m_foreColor);
    for (int row = 0; row < h; ++row) {
        int a = 0;
        int b = 0;
        if (OvalSpan(w, h, row, &a, &b))
            FillSpan(x + a, x + b, y + row, color, bounds);
    }
}

void Graphics::DrawOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    const QRect bounds = Bounds();
    const QRgb color = Opaque(m_foreColor);
    // The frame is the oval less the oval inset by the pen on every side.
    const int iw = w - 2 * m_penWidth;
    const int ih = h - 2 * m_penHeight;
    for (int row = 0; row < h; ++row) {
        int a = 0;
        int b = 0;
        if (!OvalSpan(w, h, row, &a, &b))
            continue;
        int ia = 0;
        int ib = 0;
        // The inner span is relative to the inset oval, hence the added pen width. In row 1 of a 4
        // × 4 oval with pen 1 the outer span is 0..3 and the inner 0..1, which is 1..2 in outer
        // columns, so columns 0 and 3 are painted. Rows without an inner span are painted whole.
        if (iw > 0 && ih > 0 && OvalSpan(iw, ih, row - m_penHeight, &ia, &ib)) {
            FillSpan(x + a, x + m_penWidth + ia - 1, y + row, color, bounds);
            FillSpan(x + m_penWidth + ib + 1, x + b, y + row, color, bounds);
        } else {
            FillSpan(x + a, x + b, y + row, color, bounds);
        }
    }
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    const QRect bounds = Bounds();
    if (bounds.isEmpty())
        return;
    const QRgb color = Opaque(m_foreColor);
    const int pw = m_penWidth;
    const int ph = m_penHeight;
    // Straight lines are one rectangle, equal to all their pen blocks together. Two equal points
    // also end here and paint a single block.
    if (y1 == y2) {
        FillClipped(QRect(std::min(x1, x2), y1, std::abs(x2 - x1) + pw, ph), color);
        return;
    }
    if (x1 == x2) {
        FillClipped(QRect(x1, std::min(y1, y2), pw, std::abs(y2 - y1) + ph), color);
        return;
    }
    // Bresenham, one pen block per point. The reach of the pen is skipped cheaply when a
    // block lies wholly outside the drawable area.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    for (;;) {
        if (x + pw > bounds.left() && x <= bounds.right() && y + ph > bounds.top()
            && y <= bounds.bottom()) {
            for (int row = y; row < y + ph; ++row)
                FillSpan(x, x + pw - 1, row, color, bounds);
        }
        if (x == x2 && y == y2)
            break;
        // Both tests use the value from before either update, so one pass can step in x and y
        // together. From (0, 0) to (3, 1), dx is 3, dy -1 and error starts at 2; the points are
        // (0, 0), (1, 0), (2, 1) and (3, 1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

// Reading ignores the clip, and a point outside the target gives white.
QColor Graphics::Pixel(int x, int y) const
{
    if (!m_target || !m_target->valid(x, y))
        return QColor(Qt::white);
    return QColor::fromRgb(m_target->pixel(x, y));
}

void Graphics::SetPixel(int x, int y, const QColor& color)
{
    const QRect bounds = Bounds();
    if (bounds.contains(x, y))
        reinterpret_cast<QRgb*>(m_target->scanLine(y))[x] = Opaque(color);
}

void Graphics::DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y)
{
    if (picture)
        DrawPicture(*picture, x, y);
}

void Graphics::DrawPicture(const Picture& picture, int x, int y)
{
    const QImage& source = picture.Image();
    if (&source == m_target)
        return; // a picture drawn onto itself at its own place changes nothing useful
    const QRect target = QRect(x, y, source.width(), source.height()) & Bounds();
    if (target.isEmpty())
        return;
    const bool transparent = picture.Transparent();
    for (int row = target.top(); row <= target.bottom(); ++row) {
        // Skips the columns cut off at the left: with x = -3 and no clip, copying starts at source
        // column 3. The cast requires the picture's image to hold 32-bit pixels.
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(row - y)) + (target.left() - x);
        auto* to = reinterpret_cast<QRgb*>(m_target->scanLine(row)) + target.left();
        if (!transparent) {
            std::memcpy(to, from, size_t(target.width()) * sizeof(QRgb));
            continue;
        }
        for (int i = 0; i < target.width(); ++i) {
            if (!IsWhite(from[i]))
                to[i] = from[i] | 0xff000000u;
        }
    }
}

void Graphics::DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y, int w, int h,
    int sx, int sy, int sw, int sh)
{
    if (picture)
        DrawPicture(*picture, x, y, w, h, sx, sy, sw, sh);
}

void Graphics::DrawPicture(const Picture& picture, int x, int y, int w, int h, int sx, int sy,
    int sw, int sh)
{
    const QImage& source = picture.Image();
    if (sw < 0)
        sw = source.width() - sx;
    if (sh < 0)
        sh = source.height() - sy;
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return;
    if (w == sw && h == sh && sx == 0 && sy == 0 && sw == source.width() && sh == source.height()) {
        DrawPicture(picture, x, y);
        return;
    }
    // Copy the source first when it is the target itself, so reads see the old pixels.
    const QImage copy = (&source == m_target) ? source.copy() : QImage();
    const QImage& from = copy.isNull() ? source : copy;
    const QRect target = QRect(x, y, w, h) & Bounds();
    if (target.isEmpty())
        return;
    const bool transparent = picture.Transparent();
    for (int row = target.top(); row <= target.bottom(); ++row) {
        // Picks the nearest source row at or before the scaled position, without blending: 2
        // source rows over 5 target rows give 0, 0, 0, 1, 1. The product is 64-bit so that large
        // sizes don't overflow. Positions outside the source leave the target as it was.
        const int sourceY = sy + int((qint64(row - y) * sh) / h);
        if (sourceY < 0 || sourceY >= from.height())
            continue;
        const auto* line = reinterpret_cast<const QRgb*>(from.constScanLine(sourceY));
        auto* to = reinterpret_cast<QRgb*>(m_target->scanLine(row));
        for (int column = target.left(); column <= target.right(); ++column) {
            const int sourceX = sx + int((qint64(column - x) * sw) / w);
            if (sourceX < 0 || sourceX >= from.width())
                continue;
            const QRgb pixel = line[sourceX];
            if (transparent && IsWhite(pixel))
                continue;
            to[column] = pixel | 0xff000000u;
        }
    }
}

// Text.

void Graphics::InvalidateFont()
{
    m_font.reset();
}

// Every method that reads m_font must call this first, since a style change leaves the pointer
// null. Several changes in a row cost only one rebuild.
void Graphics::EnsureFont() const
{
    if (!m_font)
        m_font = std::make_unique<QFont>(Fonts::Make(m_textFont, m_textSize, m_bold, m_italic, m_underline));
}

QFont Graphics::Font() const
{
    EnsureFont();
    return *m_font;
}

void Graphics::SetTextFont(const QString& name)
{
    if (name == m_textFont)
        return;
    m_textFont = name;
    InvalidateFont();
}

void Graphics::SetTextSize(int pixels)
{
    // Normalised before the comparison, so passing 0 while the size is 12 keeps the built font.
    const int size = pixels > 0 ? pixels : 12;
    if (size == m_textSize)
        return;
    m_textSize = size;
    InvalidateFont();
}

void Graphics::SetBold(bool on)
{
    if (on != m_bold) {
        m_bold = on;
        InvalidateFont();
    }
}

void Graphics::SetItalic(bool on)
{
    if (on != m_italic) {
        m_italic = on;
        InvalidateFont();
    }
}

void Graphics::SetUnderline(bool on)
{
    if (on != m_underline) {
        m_underline = on;
        InvalidateFont();
    }
}

double Graphics::StringWidth(const QString& text) const
{
    EnsureFont();
    return QFontMetricsF(*m_font).horizontalAdvance(text);
}

int Graphics::TextAscent() const
{
    EnsureFont();
    return int(std::ceil(QFontMetricsF(*m_font).ascent()));
}

int Graphics::TextDescent() const
{
    EnsureFont();
    return int(std::ceil(QFontMetricsF(*m_font).descent()));
}

int Graphics::TextHeight() const
{
    EnsureFont();
    // Rounded once from the full height, so it can be less than TextAscent() plus TextDescent():
    // 11.2 and 3.3 give 15 here, but 12 and 4 there.
    return int(std::ceil(QFontMetricsF(*m_font).height()));
}

void Graphics::DrawString(const QString& text, int x, int y, int wrapWidth)
{
    const QRect bounds = Bounds();
    if (bounds.isEmpty() || text.isEmpty())
        return;
    EnsureFont();
    QStringList lines;
    // Without a wrap width the text stays a single entry, and line breaks in it start no new line.
    if (wrapWidth <= 0) {
        lines << text;
    } else {
        const QFontMetricsF metrics(*m_font);
        // The pair \r\n comes first in the pattern so that it counts as one break, not two. An
        // empty paragraph still adds an empty line.
        const QStringList paragraphs = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        for (const QString& paragraph : paragraphs) {
            QString line;
            const QStringList words = paragraph.split(QLatin1Char(' '));
            for (const QString& word : words) {
                // Double spaces inside a line survive, because split() yields empty words for
                // them; spaces at the start of a paragraph are dropped.
                const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                if (metrics.horizontalAdvance(candidate) <= wrapWidth || line.isEmpty()) {
                    line = candidate;
                } else {
                    lines << line;
                    line = word;
                }
                // A single word wider than the width is broken anywhere.
                while (line.size() > 1 && metrics.horizontalAdvance(line) > wrapWidth) {
                    // Starting at 1 takes at least one character per pass, so the loop ends even
                    // when a single character is too wide. With characters 10 wide and a width of
                    // 35, "abcdefgh" gives "abc" and "def", and "gh" stays in the line for the
                    // next word to join.
                    int fit = 1;
                    while (fit < line.size() && metrics.horizontalAdvance(line.left(fit + 1)) <= wrapWidth)
                        ++fit;
                    lines << line.left(fit);
                    line = line.mid(fit);
                }
            }
            lines << line;
        }
    }
    QPainter painter(m_target);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRect(bounds);
    painter.setFont(*m_font);
    painter.setPen(QColor::fromRgb(Opaque(m_foreColor)));
    const int lineHeight = TextHeight();
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(x, y + i * lineHeight, lines.at(i));
}
