/*
 * Builds opaque colours from separate or packed components and packs them back without alpha; an
 * invalid colour packs as 0, like black.
 */
#include "framework/Color.h"

#include <algorithm>

QColor RGB(int red, int green, int blue)
{
    return QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

QColor ColorFromRGBValue(quint32 packed)
{
    return QColor::fromRgb(0xff000000u | (packed & 0xffffffu));
}

quint32 RGBValue(const QColor& color)
{
    return color.isValid() ? (color.rgb() & 0xffffffu) : 0u;
}
