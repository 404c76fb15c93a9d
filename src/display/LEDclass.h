#pragma once

#include "framework/Canvas.h"

#include <QColor>
#include <QString>

#include <memory>

// A row of seven-segment LED characters drawn with lines: every cell shows all its segments
// (and, in styles 0 to 3, the two colon dots) dimly in Unlit, and the segments of its character
// over them in Lit. Shows the digits, "-", "_", ":" and "."; anything else is a blank cell.
// The control sizes itself to its text and style at every Update.
//
// Styles (Type): 0 solid 1-pixel, 1 solid 2-pixel, 2 dotted 1-pixel, 3 dotted 2-pixel (all on a
// 10-pixel pitch), 4 small solid 1-pixel on a 7-pixel pitch; any other value draws no cells.
class LEDclass : public Canvas {
public:
    LEDclass(Window* window, int left, int top, int width, int height, Control* encloser = nullptr);

    QColor bgColor { 0, 0, 0 };
    QString txt;
    int type { 0 };
    QColor lit { 0, 0, 0 };
    QColor unlit { 0, 0, 0 };
    bool frame { false };
    int spacing { 0 };
    QColor upperleft { 0, 0, 0 };
    QColor bottomright { 0, 0, 0 };
    int digits { 0 };

    // Pads s on the left with spaces to Digits characters (never cuts it), then Update.
    void display(const QString& s);
    // Applies the text rules, sizes the control, composes the image off-screen and copies it in.
    void Update();
    // The paint handler: redraws through Update (or keeps the cover, below).
    void Event_Paint(class Graphics& g);
    // Shows `picture` at its own size in place of the characters, also through repaints,
    // until the next Update shows characters again.
    void Cover(const std::shared_ptr<Picture>& picture);
    bool Covered() const { return m_covered; }

    // The size that Update gives the control for a text of n characters.
    static int WidthFor(int type, int spacing, int n);
    static int HeightFor(int type, int spacing);

private:
    bool m_covered { false };
};
