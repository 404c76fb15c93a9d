/*
 * Wraps a QPlainTextEdit as a control for text of several lines. Text, border and scroll bar state
 * live in the Qt widget alone, so the getters ask it and no copy can fall out of step. Edits by
 * the user and by SetText reach TextChange through the same Qt signal. LineCount is the exception:
 * it repeats the wrapping in a layout of its own.
 */
#include "framework/TextArea.h"

#include "framework/Window.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <cmath>

TextArea::TextArea(Window* window, int left, int top, int width, int height, Control* encloser)
    : WidgetControl(window, new QPlainTextEdit(window->ContentArea()), left, top, width, height, encloser)
{
    m_edit = static_cast<QPlainTextEdit*>(NativeWidget());
    m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setTabChangesFocus(true);
    QObject::connect(m_edit, &QPlainTextEdit::textChanged, m_edit, [this] {
        if (TextChange)
            TextChange();
    });
}

QString TextArea::Text() const
{
    return m_edit->toPlainText();
}

void TextArea::SetText(const QString& text)
{
    // Setting equal text would still reset the caret and undo history and raise TextChange.
    if (text == Text())
        return;
    m_edit->setPlainText(text);
    m_edit->verticalScrollBar()->setValue(0);
}

bool TextArea::ReadOnly() const
{
    return m_edit->isReadOnly();
}

void TextArea::SetReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

bool TextArea::Border() const
{
    return m_edit->frameShape() != QFrame::NoFrame;
}

void TextArea::SetBorder(bool border)
{
    m_edit->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

bool TextArea::ScrollBarVertical() const
{
    return m_edit->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

void TextArea::SetScrollBarVertical(bool on)
{
    m_edit->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TextArea::SetTextColor(const QColor& color)
{
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, color);
    m_edit->setPalette(palette);
}

void TextArea::SetBackColor(const QColor& color)
{
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, color);
    m_edit->setPalette(palette);
}

int TextArea::LineCount() const
{
    // Laid out apart from the widget, at the width its lines get: the control's width less the
    // frame, the scroll bar and the document's margins (a hidden widget may not be sized yet).
    int width = Width() - 2 * m_edit->frameWidth()
        - 2 * int(std::ceil(m_edit->document()->documentMargin()));
    // A width of 200 with a frame of 1 and margins of 4 leaves 190; a scroll bar of 16 leaves 174.
    if (ScrollBarVertical())
        width -= m_edit->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_edit);
    QTextOption option;
    option.setWrapMode(m_edit->wordWrapMode());
    int lines = 0;
    // Each paragraph wraps by itself. Empty parts are kept, so "a\n\nb" takes three lines and an
    // empty text takes one.
    for (const QString& paragraph : Text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, m_edit->font());
        layout.setTextOption(option);
        layout.beginLayout();
        // Each line needs its width before the next is created, because that decides where the
        // next one starts; an invalid line means the paragraph is used up. The minimum of 1 keeps
        // the width positive in a very narrow control.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(std::max(1, width));
        layout.endLayout();
        lines += std::max(1, layout.lineCount());
    }
    return lines;
}
