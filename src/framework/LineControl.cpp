/*
 * Draws a straight line and keeps the control's rectangle fitted to it: a new end point or width
 * goes through Place before the redraw.
 */
#include "framework/LineControl.h"

#include "framework/Graphics.h"

LineControl::LineControl(Window* window, int x1, int y1, int x2, int y2, Control* encloser)
    : Control(window, 0, 0, 0, 0, encloser)
    , m_x1(x1)
    , m_y1(y1)
    , m_x2(x2)
    , m_y2(y2)
{
    Place();
}

void LineControl::Place()
{
    const int left = std::min(m_x1, m_x2);
    const int top = std::min(m_y1, m_y2);
    // The pen extends right and down from each point, hence the added width: (10, 5) to (4, 5)
    // with width 2 gives an 8 by 2 rectangle at (4, 5).
    SetBounds(left, top, std::abs(m_x2 - m_x1) + m_width, std::abs(m_y2 - m_y1) + m_width);
}

void LineControl::SetPoints(int x1, int y1, int x2, int y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    Place();
    Refresh();
}

void LineControl::SetBorderWidth(int width)
{
    m_width = std::max(1, width);
    Place();
    Refresh();
}

void LineControl::SetBorderColor(const QColor& color)
{
    m_color = color;
    Refresh();
}

void LineControl::Draw(Graphics& g)
{
    g.SetForeColor(m_color);
    g.SetPenWidth(m_width);
    g.SetPenHeight(m_width);
    g.DrawLine(m_x1, m_y1, m_x2, m_y2);
}
