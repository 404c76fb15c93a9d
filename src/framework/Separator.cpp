/*
 * Paints a two-pixel groove, a grey line with a white one after it, in the middle of the control's
 * rectangle; a square gets a horizontal one.
 */
#include "framework/Separator.h"

#include "framework/Graphics.h"

Separator::Separator(Window* window, int left, int top, int width, int height, Control* encloser)
    : Control(window, left, top, width, height, encloser)
{
}

void Separator::Draw(Graphics& g)
{
    const QColor shadow(128, 128, 128);
    const QColor light(255, 255, 255);
    if (Height() > Width()) {
        // In a width of 10 the pair takes offsets 4 and 5, leaving 4 pixels on each side.
        const int x = Left() + (Width() - 2) / 2;
        g.SetForeColor(shadow);
        g.FillRect(x, Top(), 1, Height());
        g.SetForeColor(light);
        g.FillRect(x + 1, Top(), 1, Height());
    } else {
        const int y = Top() + (Height() - 2) / 2;
        g.SetForeColor(shadow);
        g.FillRect(Left(), y, Width(), 1);
        g.SetForeColor(light);
        g.FillRect(Left(), y + 1, Width(), 1);
    }
}
