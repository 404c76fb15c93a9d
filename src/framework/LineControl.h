#pragma once

#include "framework/Control.h"

#include <QColor>

// A line drawn by the window from (X1, Y1) to (X2, Y2), both ends included, with a square pen
// of BorderWidth pixels whose top-left pixel follows the line. The control's rectangle is the
// area the line covers.
class LineControl : public Control {
public:
    LineControl(Window* window, int x1, int y1, int x2, int y2, Control* encloser = nullptr);

    int X1() const { return m_x1; }
    int Y1() const { return m_y1; }
    int X2() const { return m_x2; }
    int Y2() const { return m_y2; }
    void SetPoints(int x1, int y1, int x2, int y2);
    int BorderWidth() const { return m_width; }
    void SetBorderWidth(int width);
    QColor BorderColor() const { return m_color; }
    void SetBorderColor(const QColor& color);

    bool IsDrawn() const override { return true; }
    void Draw(Graphics& g) override;

private:
    void Place();

    int m_x1 { 0 };
    int m_y1 { 0 };
    int m_x2 { 0 };
    int m_y2 { 0 };
    int m_width { 1 };
    QColor m_color { Qt::black };
};
