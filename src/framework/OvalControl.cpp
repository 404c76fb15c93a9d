/*
 * Keeps the fill and border settings of an oval; each setter stores its value and calls Refresh,
 * and Draw reads the stored values when it runs.
 */
#include "framework/OvalControl.h"

#include "framework/Graphics.h"

OvalControl::OvalControl(Window* window, int left, int top, int width, int height,
    Control* encloser)
    : Control(window, left, top, width, height, encloser)
{
}

void OvalControl::SetFillColor(const QColor& color)
{
    m_fill = color;
    Refresh();
}

void OvalControl::SetFilled(bool filled)
{
    m_filled = filled;
    Refresh();
}

void OvalControl::SetBorderWidth(int width)
{
    m_borderWidth = std::max(0, width);
    Refresh();
}

void OvalControl::SetBorderColor(const QColor& color)
{
    m_border = color;
    Refresh();
}

void OvalControl::Draw(Graphics& g)
{
    if (m_filled) {
        g.SetForeColor(m_fill);
        g.FillOval(Left(), Top(), Width(), Height());
    }
    // Drawn after the fill, so that the fill cannot cover the border; width 0, where negative
    // widths end up, leaves it out.
    if (m_borderWidth > 0) {
        g.SetForeColor(m_border);
        g.SetPenWidth(m_borderWidth);
        g.SetPenHeight(m_borderWidth);
        g.DrawOval(Left(), Top(), Width(), Height());
    }
}
