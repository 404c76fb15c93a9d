/*
 * Keeps the look of a bordered box and paints it on request: a setter stores its value and calls
 * Refresh, and Draw reads the stored values each time.
 */
#include "framework/RectangleControl.h"

#include "framework/Graphics.h"

RectangleControl::RectangleControl(Window* window, int left, int top, int width, int height,
    Control* encloser)
    : Control(window, left, top, width, height, encloser)
{
}

void RectangleControl::SetFillColor(const QColor& color)
{
    m_fill = color;
    Refresh();
}

void RectangleControl::SetFilled(bool filled)
{
    m_filled = filled;
    Refresh();
}

void RectangleControl::SetBorderWidth(int width)
{
    // Negative widths become 0, which Draw treats as no border.
    m_borderWidth = std::max(0, width);
    Refresh();
}

void RectangleControl::SetTopLeftColor(const QColor& color)
{
    m_topLeft = color;
    Refresh();
}

void RectangleControl::SetBottomRightColor(const QColor& color)
{
    m_bottomRight = color;
    Refresh();
}

void RectangleControl::SetBorderColor(const QColor& color)
{
    m_topLeft = color;
    m_bottomRight = color;
    Refresh();
}

void RectangleControl::Draw(Graphics& g)
{
    const int x = Left(), y = Top(), w = Width(), h = Height();
    if (m_filled) {
        g.SetForeColor(m_fill);
        g.FillRect(x, y, w, h);
    }
    // The border never exceeds the smaller side: a width of 6 on a 20 by 4 box gives b = 4. An
    // empty box gives 0 and ends here.
    const int b = std::min({ m_borderWidth, w, h });
    if (b <= 0)
        return;
    // Bottom and right first, so that the top-left colour owns the two shared corners.
    g.SetForeColor(m_bottomRight);
    g.FillRect(x, y + h - b, w, b);
    g.FillRect(x + w - b, y, b, h);
    g.SetForeColor(m_topLeft);
    g.FillRect(x, y, w - b, b);
    g.FillRect(x, y, b, h - b);
}
