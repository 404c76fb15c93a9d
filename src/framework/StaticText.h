#pragma once

#include "framework/Control.h"

#include <QColor>

// A caption drawn by the window: one line (clipped to the rectangle) or, with MultiLine, text
// wrapped at spaces within the width. Alignment 0 (default) and 1 left, 2 centre, 3 right.
class StaticText : public Control {
public:
    enum Align { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };

    StaticText(Window* window, int left, int top, int width, int height,
        const QString& text = {}, Control* encloser = nullptr);

    QString Text() const { return m_text; }
    void SetText(const QString& text);
    QString TextFont() const { return m_font; }
    void SetTextFont(const QString& font);
    int TextSize() const { return m_size; }
    void SetTextSize(int pixels);
    bool Bold() const { return m_bold; }
    void SetBold(bool bold);
    bool Italic() const { return m_italic; }
    void SetItalic(bool italic);
    bool Underline() const { return m_underline; }
    void SetUnderline(bool underline);
    QColor TextColor() const { return m_color; }
    void SetTextColor(const QColor& color);
    int TextAlign() const { return m_align; }
    void SetTextAlign(int align);
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool multiLine);
    // A filled background (off: the window and the controls behind show through).
    bool HasBackColor() const { return m_hasBackColor; }
    QColor BackColor() const { return m_backColor; }
    void SetBackColor(const QColor& color);
    void SetHasBackColor(bool has);

    bool IsDrawn() const override { return true; }
    void Draw(Graphics& g) override;

private:
    QString m_text;
    QString m_font { QStringLiteral("System") };
    int m_size { 0 };
    bool m_bold { false };
    bool m_italic { false };
    bool m_underline { false };
    QColor m_color { Qt::black };
    int m_align { AlignDefault };
    bool m_multiLine { false };
    bool m_hasBackColor { false };
    QColor m_backColor { Qt::white };
};
