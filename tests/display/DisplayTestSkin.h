#pragma once

// A small synthetic skin for the display tests: a background whose every pixel tells where it
// lies, and plain-coloured bar, handle and lamp pictures.

#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "state/Globals.h"

#include <QColor>
#include <memory>

namespace DisplayTestSkin {

inline QColor BackgroundAt(int x, int y) { return QColor(x % 256, y % 256, 77); }

inline std::shared_ptr<Picture> Solid(int width, int height, const QColor& color, bool transparent = false)
{
    auto picture = NewPicture(width, height);
    picture->Graphics().SetForeColor(color);
    picture->Graphics().FillRect(0, 0, width, height);
    picture->SetTransparent(transparent);
    return picture;
}

const QColor kBar(10, 20, 30);
const QColor kHandle1(200, 0, 0);
const QColor kHandle2(0, 0, 200);
const QColor kLED(1, 2, 3), kLED1(4, 5, 6), kLED2(7, 8, 9);
const QColor kAct1off(11, 0, 0), kAct1on(12, 0, 0), kAct2off(13, 0, 0), kAct2on(14, 0, 0);

// The skin's colours as they are before a skin sets them, and the pictures above.
inline void Load()
{
    Globals::Textcol = QColor(100, 100, 100);
    Globals::HelpCol = QColor(150, 150, 150);
    Globals::ShadowCol = QColor(255, 255, 255);
    auto bg = NewPicture(400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            bg->SetPixel(x, y, BackgroundAt(x, y));
    Globals::zBg = bg;
    Globals::zSlider = Solid(311, 10, kBar);
    Globals::zHandle1 = Solid(6, 10, kHandle1, true);
    Globals::zHandle2 = Solid(6, 10, kHandle2, true);
    Globals::zLED = Solid(8, 8, kLED);
    Globals::zLED1 = Solid(27, 22, kLED1, true);
    Globals::zLED2 = Solid(27, 22, kLED2, true);
    Globals::zAct1off = Solid(6, 6, kAct1off, true);
    Globals::zAct1on = Solid(6, 6, kAct1on, true);
    Globals::zAct2off = Solid(6, 6, kAct2off, true);
    Globals::zAct2on = Solid(6, 6, kAct2on, true);
}

inline QColor At(const Canvas* canvas, int x, int y) { return canvas->Image()->Pixel(x, y); }

// How many pixels of the canvas have the colour.
inline int Count(const Canvas* canvas, const QColor& color)
{
    int n = 0;
    for (int y = 0; y < canvas->Height(); ++y)
        for (int x = 0; x < canvas->Width(); ++x)
            n += At(canvas, x, y) == color;
    return n;
}

// True when the canvas shows the window background under it and nothing else.
inline bool ShowsBackgroundOnly(const Canvas* canvas)
{
    for (int y = 0; y < canvas->Height(); ++y)
        for (int x = 0; x < canvas->Width(); ++x)
            if (At(canvas, x, y) != BackgroundAt(canvas->Left() + x, canvas->Top() + y))
                return false;
    return true;
}

} // namespace DisplayTestSkin
