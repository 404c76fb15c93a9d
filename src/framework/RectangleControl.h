#pragma once

#include "framework/Control.h"

#include <QColor>

// A filled rectangle drawn by the window, with a border BorderWidth pixels wide inside it:
// the top and left edges in TopLeftColor, the bottom and right edges in BottomRightColor.
class RectangleControl : public Control {
public:
    RectangleControl(Window* window, int left, int top, int width, int height,
        Control* encloser = nullptr);

    QColor FillColor() const { return m_fill; }
    void SetFillColor(const QColor& color);
    bool Filled() const { return m_filled; }
    void SetFilled(bool filled);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    QColor TopLeftColor() const { return m_topLeft; }
    void SetTopLeftColor(const QColor& color);
    QColor BottomRightColor() const { return m_bottomRight; }
    void SetBottomRightColor(const QColor& color);
    // Both border colours at once.
    void SetBorderColor(const QColor& color);

    bool IsDrawn() const override { return true; }
    void Draw(Graphics& g) override;

private:
    QColor m_fill { Qt::white };
    bool m_filled { true };
    int m_borderWidth { 1 };
    QColor m_topLeft { Qt::black };
    QColor m_bottomRight { Qt::black };
};
