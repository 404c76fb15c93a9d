#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

// Drawing helpers shared by every picture of the generator: the panel palette, brushed metal,
// one-pixel bevels, LED wells, and the two ways a picture leaves the generator (opaque, or
// with pure white as its holes).
namespace Paint {

// The panel palette.
namespace Ink {
inline const QColor MetalTop { 0x3d, 0x41, 0x47 };
inline const QColor MetalBottom { 0x25, 0x28, 0x2c };
inline const QColor BevelLight { 0x6a, 0x6f, 0x77 };
inline const QColor BevelDark { 0x0c, 0x0d, 0x0f };
inline const QColor Groove { 0x16, 0x18, 0x1b };
inline const QColor Lcd { 0x0a, 0x12, 0x0d };
inline const QColor LcdStripe { 0x0d, 0x17, 0x11 };
inline const QColor Led { 0x60, 0xff, 0x80 };
inline const QColor LedDim { 0x1d, 0x46, 0x28 };
inline const QColor LedMid { 0x3c, 0xb0, 0x58 };
inline const QColor Icon { 0xd6, 0xda, 0xdf };
inline const QColor IconOff { 0x55, 0x5a, 0x61 };
inline const QColor Engrave { 0x8a, 0x90, 0x98 };
inline const QColor DialogGrey { 239, 239, 239 }; // the standard window grey behind dialog icons
inline const QColor AboutGrey { 242, 242, 242 };  // what the About logo is laid over
inline const QColor NearWhite { 0xfe, 0xfe, 0xfe };
}

// A new ARGB32 premultiplied image filled with `fill` (transparent by default).
QImage NewImage(int width, int height, const QColor& fill = Qt::transparent);

// A stable hash for noise, so that every run of the generator makes the same pixels.
quint32 Hash(quint32 value);

QColor Mix(const QColor& a, const QColor& b, double t);
QColor Lighter(const QColor& color, int amount); // adds `amount` to each channel (clamped)

// Horizontal brushed metal: a vertical gradient from `top` to `bottom` with streaks.
void BrushedMetal(QImage& image, const QRect& rect, const QColor& top, const QColor& bottom,
    quint32 seed);

// One-pixel frame: top and left edges `topLeft`, bottom and right edges `bottomRight`.
void Bevel(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);

// A recessed LED read-out: bevel ring on the rect's edge, dark glass inside.
void Well(QPainter& painter, const QRect& rect);

// Crisp small text (full hinting); pixel size, bold, condensed.
QFont SmallFont(int pixelSize, bool bold, bool condensed = false);

// Draws `text` with a one-pixel engraved look (dark above-left, light below-right).
void EngravedText(QPainter& painter, const QRect& rect, int flags, const QString& text,
    const QFont& font);

// Lays `art` over `under` (same size, or a colour) and returns an opaque RGB32 picture in
// which no pixel is pure white: white belongs to the holes of white-clear pictures only.
QImage Opaque(const QImage& art, const QImage& under);
QImage Opaque(const QImage& art, const QColor& under);

// A white-clear picture: where `art` is (nearly) transparent the result is pure white, so
// that the program leaves it out; elsewhere `art` laid over `under` (what the picture will
// be drawn on), never pure white.
QImage WhiteClear(const QImage& art, const QImage& under, int alphaThreshold = 72);
QImage WhiteClear(const QImage& art, const QColor& under, int alphaThreshold = 72);

// The part of `image` inside `rect`, in ARGB32 premultiplied.
QImage Crop(const QImage& image, const QRect& rect);

// A painter for `image` with antialiasing on.
void Begin(QPainter& painter, QImage& image);

}
