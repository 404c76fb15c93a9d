#pragma once

#include <QColor>
#include <QString>

// Colours as the program writes them: RGB(r, g, b) with components 0-255 (values outside are
// clamped, so a colour is always valid and opaque), and colours packed as 0xRRGGBB.
QColor RGB(int red, int green, int blue);
QColor ColorFromRGBValue(quint32 packed); // 0xRRGGBB; higher bits are ignored
quint32 RGBValue(const QColor& color);    // 0xRRGGBB
