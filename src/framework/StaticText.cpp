/*
 * Holds a caption and its look, and lays the text out afresh at each Draw, so no line breaks or
 * widths are kept between calls. Setters store a value and ask for a redraw with Refresh. Draw
 * paints the background first, then sets the font on the Graphics, measures with it, and places
 * either a single line or a wrapped set of lines from the top down.
 */
#include "framework/StaticText.h"

#include "framework/Graphics.h"

#include <cmath>

StaticText::StaticText(Window* window, int left, int top, int width, int height,
    const QString& text, Control* encloser)
    : Control(window, left, top, width, height, encloser)
    , m_text(text)
{
}

void StaticText::SetText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    Refresh();
}

void StaticText::SetTextFont(const QString& font)
{
    m_font = font;
    Refresh();
}

void StaticText::SetTextSize(int pixels)
{
    m_size = pixels;
    Refresh();
}

void StaticText::SetBold(bool bold)
{
    m_bold = bold;
    Refresh();
}

void StaticText::SetItalic(bool italic)
{
    m_italic = italic;
    Refresh();
}

void StaticText::SetUnderline(bool underline)
{
    m_underline = underline;
    Refresh();
}

void StaticText::SetTextColor(const QColor& color)
{
    m_color = color;
    Refresh();
}

void StaticText::SetTextAlign(int align)
{
    m_align = align;
    Refresh();
}

void StaticText::SetMultiLine(bool multiLine)
{
    m_multiLine = multiLine;
    Refresh();
}

void StaticText::SetBackColor(const QColor& color)
{
    m_backColor = color;
    // Choosing a colour also switches the background on; SetHasBackColor(false) switches it off
    // and keeps the colour.
    m_hasBackColor = true;
    Refresh();
}

void StaticText::SetHasBackColor(bool has)
{
    m_hasBackColor = has;
    Refresh();
}

void StaticText::Draw(Graphics& g)
{
    if (m_hasBackColor) {
        g.SetForeColor(m_backColor);
        g.FillRect(Left(), Top(), Width(), Height());
    }
    if (m_text.isEmpty())
        return;
    // These come before TextAscent and StringWidth, which take no font argument and so depend on
    // what is set here.
    g.SetTextFont(m_font);
    g.SetTextSize(m_size);
    g.SetBold(m_bold);
    g.SetItalic(m_italic);
    g.SetUnderline(m_underline);
    g.SetForeColor(m_color);
    const int ascent = g.TextAscent();
    // In a width of 100, a line of 40 starts 30 in when centred and 60 in when right-aligned; a
    // centred line of 120 starts 10 to the left of the rectangle.
    auto lineX = [&](const QString& line) {
        const int width = static_cast<int>(std::lround(g.StringWidth(line)));
        switch (m_align) {
        case AlignCenter:
            return Left() + (Width() - width) / 2;
        case AlignRight:
            return Left() + Width() - width;
        default:
            return Left();
        }
    };
    if (!m_multiLine) {
        QString line = m_text;
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        g.DrawString(line, lineX(line), Top() + ascent);
        return;
    }
    // Wrapped: break at spaces (and at line ends) within the width, each line aligned.
    QStringList lines;
    // The pair \r\n is folded first, so that it counts as one break and not two.
    const QStringList paragraphs = QString(m_text).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                        .split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line;
        for (const QString& word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // A word too wide for the rectangle gets a line to itself and is not split.
            if (!line.isEmpty() && g.StringWidth(candidate) > Width()) {
                lines.append(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // An empty paragraph adds its empty line here, which keeps blank lines.
        lines.append(line);
    }
    int baseline = Top() + ascent;
    for (const QString& line : lines) {
        if (baseline - ascent >= Top() + Height())
            break;
        g.DrawString(line, lineX(line), baseline);
        baseline += g.TextHeight();
    }
}
