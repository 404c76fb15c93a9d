#pragma once

#include "framework/Control.h"

#include <QColor>

// A filled oval drawn by the window inside its rectangle, with a border BorderWidth pixels wide.
class OvalControl : public Control {
public:
    OvalControl(Window* window, int left, int top, int width, int height,
        Control* encloser = nullptr);

    QColor FillColor() const { return m_fill; }
    void SetFillColor(const QColor& color);
    bool Filled() const { return m_filled; }
    void SetFilled(bool filled);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    QColor BorderColor() const { return m_border; }
    void SetBorderColor(const QColor& color);

    bool IsDrawn() const override { return true; }
    void Draw(Graphics& g) override;

private:
    QColor m_fill { Qt::white };
    bool m_filled { true };
    int m_borderWidth { 1 };
    QColor m_border { Qt::black };
};
