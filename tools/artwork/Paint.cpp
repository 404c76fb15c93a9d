/*
 * Paints into 32-bit images and turns finished art into the two forms a picture can leave in. Art
 * is drawn on a transparent premultiplied image; Opaque then lays it over a backdrop and moves
 * pure white to near white. WhiteClear starts from that result and writes pure white back where
 * the art is see-through, so white marks holes and nothing else. The helpers keep no state between
 * calls.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace Paint {

QImage NewImage(int width, int height, const QColor& fill)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves new pixels uninitialised, so the fill is needed even for a transparent
    // picture.
    image.fill(fill);
    return image;
}

// Unsigned arithmetic wraps at 32 bits and each step can be undone, so different inputs never
// collide. An input of 0 gives 0.
quint32 Hash(quint32 value)
{
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

// `t` is not clamped, so callers keep it within 0 to 1. A channel going from 61 to 37 at 0.5 gives
// 49.
QColor Mix(const QColor& a, const QColor& b, double t)
{
    const auto lerp = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
        lerp(a.alpha(), b.alpha()));
}

QColor Lighter(const QColor& color, int amount)
{
    const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return QColor(clamp(color.red() + amount), clamp(color.green() + amount),
        clamp(color.blue() + amount), color.alpha());
}

void BrushedMetal(QImage& image, const QRect& rect, const QColor& top, const QColor& bottom,
    quint32 seed)
{
    const QRect area = rect.intersected(image.rect());
    // The last row must reach `bottom` exactly, so a 72-row rect divides by 71. Without the max a
    // one-row rect would divide by zero.
    const int height = std::max(1, rect.height() - 1);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QColor base = Mix(top, bottom, double(y - rect.top()) / height);
        // Each row carries a faint offset of its own, and runs of 24 to 87 pixels add a
        // second, smaller one: long horizontal streaks, as brushing leaves them.
        const int rowShift = int(Hash(seed * 977U + quint32(y)) % 7) - 3;
        int x = area.left();
        while (x <= area.right()) {
            // Only the seed, the row and the start column feed the hash, so the streaks repeat
            // exactly. Length and shade use separate bits of it and stay unrelated.
            const quint32 h = Hash(seed ^ (quint32(y) * 131071U + quint32(x) * 31U));
            const int run = 24 + int(h % 64);
            const int streak = int((h >> 8) % 5) - 2;
            const QColor c = Lighter(base, rowShift + streak);
            const QRgb rgb = c.rgb();
            const int end = std::min(area.right(), x + run - 1);
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int i = x; i <= end; ++i)
                line[i] = rgb;
            x = end + 1;
        }
    }
}

void Bevel(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    // The right edge starts one row down, so the top-right corner keeps `topLeft`. The bottom-left
    // corner goes to `bottomRight`, which is painted later.
    const bool aa = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 1), bottomRight);
    painter.setRenderHint(QPainter::Antialiasing, aa);
}

void Well(QPainter& painter, const QRect& rect)
{
    Bevel(painter, rect, Ink::BevelDark, Ink::BevelLight);
    const QRect glass = rect.adjusted(1, 1, -1, -1);
    QLinearGradient gradient(glass.topLeft(), glass.bottomLeft());
    gradient.setColorAt(0, QColor(0x07, 0x0d, 0x09));
    gradient.setColorAt(1, Ink::Lcd);
    painter.fillRect(glass, gradient);
    // Inner shadow along the top edge of the glass.
    painter.fillRect(QRect(glass.left(), glass.top(), glass.width(), 1), QColor(0x04, 0x07, 0x05));
}

QFont SmallFont(int pixelSize, bool bold, bool condensed)
{
    QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void EngravedText(QPainter& painter, const QRect& rect, int flags, const QString& text,
    const QFont& font)
{
    // The ink goes last, to cover the dark copy one pixel above and the light copy one pixel
    // below.
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 150));
    painter.drawText(rect.translated(0, -1), flags, text);
    painter.setPen(QColor(0x6e, 0x74, 0x7c));
    painter.drawText(rect.translated(0, 1), flags, text);
    painter.setPen(QColor(0x22, 0x25, 0x29));
    painter.drawText(rect, flags, text);
}

static QRgb AvoidWhite(QRgb rgb)
{
    return (rgb & 0xffffffU) == 0xffffffU ? qRgb(0xfe, 0xfe, 0xfe) : (rgb | 0xff000000U);
}

QImage Opaque(const QImage& art, const QImage& under)
{
    QImage result = under.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // The painter has to be gone before `result` is converted, hence the inner scope.
        QPainter painter(&result);
        painter.drawImage(0, 0, art);
    }
    result = result.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = AvoidWhite(line[x]);
    }
    return result;
}

QImage Opaque(const QImage& art, const QColor& under)
{
    return Opaque(art, NewImage(art.width(), art.height(), under));
}

QImage WhiteClear(const QImage& art, const QImage& under, int alphaThreshold)
{
    const QImage source = art.convertToFormat(QImage::Format_ARGB32);
    QImage result = Opaque(art, under);
    // The loop runs over the size of `under` but also indexes `art`, so the two must match in
    // size.
    for (int y = 0; y < result.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // With a threshold of 1 only alpha 0 becomes a hole; with 72, alpha 71 does and 72
            // stays.
            if (qAlpha(in[x]) < alphaThreshold)
                out[x] = qRgb(255, 255, 255);
        }
    }
    return result;
}

QImage WhiteClear(const QImage& art, const QColor& under, int alphaThreshold)
{
    return WhiteClear(art, NewImage(art.width(), art.height(), under), alphaThreshold);
}

QImage Crop(const QImage& image, const QRect& rect)
{
    // Black remains wherever `rect` reaches outside `image`.
    QImage result = NewImage(rect.width(), rect.height(), Qt::black);
    QPainter painter(&result);
    painter.drawImage(QPoint(0, 0), image, rect);
    return result;
}

void Begin(QPainter& painter, QImage& image)
{
    // The caller must end the painter before converting `image`, and keep `image` alive until
    // then.
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

}
