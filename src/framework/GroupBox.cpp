/*
 * Draws an etched frame whose top edge is interrupted by the caption. The setters store a value
 * and call Refresh(); Draw() applies the stored style before measuring, since the frame's top and
 * the gap depend on the font.
 */
#include "framework/GroupBox.h"

#include "framework/Graphics.h"

#include <cmath>

GroupBox::GroupBox(Window* window, int left, int top, int width, int height,
    const QString& caption, Control* encloser)
    : Control(window, left, top, width, height, encloser)
    , m_caption(caption)
{
}

void GroupBox::SetCaption(const QString& caption)
{
    m_caption = caption;
    Refresh();
}

void GroupBox::SetTextFont(const QString& font)
{
    m_font = font;
    Refresh();
}

void GroupBox::SetTextSize(int pixels)
{
    m_size = pixels;
    Refresh();
}

void GroupBox::SetBold(bool bold)
{
    m_bold = bold;
    Refresh();
}

void GroupBox::Draw(Graphics& g)
{
    g.SetTextFont(m_font);
    g.SetTextSize(m_size);
    g.SetBold(m_bold);
    // The top edge runs through the middle of the caption: a text height of 14 moves it down 7,
    // and h shrinks by 7 to keep the bottom in place.
    const int frameTop = Top() + (m_caption.isEmpty() ? 0 : g.TextHeight() / 2);
    const int w = Width();
    const int h = Height() - (frameTop - Top());
    if (w < 2 || h < 2)
        return;
    const QColor shadow(128, 128, 128);
    const QColor light(255, 255, 255);
    // The caption interrupts the frame's top edge between gapLeft and gapRight.
    const int captionX = Left() + 8;
    const int textWidth = m_caption.isEmpty() ? 0 : static_cast<int>(std::lround(g.StringWidth(m_caption)));
    // With Left() 10 and text 40 wide the gap runs from 16 up to 60; without a caption gapLeft is
    // the right edge, so the line is unbroken.
    const int gapLeft = m_caption.isEmpty() ? Left() + w : captionX - 2;
    const int gapRight = captionX + textWidth + 2;
    auto frame = [&](int x, int y, int fw, int fh, const QColor& color) {
        g.SetForeColor(color);
        g.FillRect(x, y, 1, fh);                  // left
        g.FillRect(x + fw - 1, y, 1, fh);         // right
        g.FillRect(x, y + fh - 1, fw, 1);         // bottom
        g.FillRect(x, y, std::max(0, std::min(gapLeft, x + fw) - x), 1);
        if (gapRight < x + fw)
            g.FillRect(gapRight, y, x + fw - gapRight, 1);
    };
    // The light frame sits one pixel right and down, and goes first so that the shadow wins where
    // they cross.
    frame(Left() + 1, frameTop + 1, w - 1, h - 1, light);
    frame(Left(), frameTop, w - 1, h - 1, shadow);
    if (m_caption.isEmpty())
        return;
    g.SetForeColor(Qt::black);
    g.DrawString(m_caption, captionX, Top() + g.TextAscent());
}
