#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

// The vector icons of the buttons, each drawn centred on a point.
enum class Icon {
    Previous, Next, Play, Pause, Stop,         // transport row
    Remove, Up, Down, Save, Load, Prefs,      // playlist column
    Plus, Minus,                              // volume buttons
    Close, Zoom, Restore, Minimise,           // window-frame boxes
};

// Draws `icon` centred on `centre` in `color`.
void DrawIcon(QPainter& painter, Icon icon, const QPointF& centre, const QColor& color);

// Width and height the icon occupies (for layout next to a label).
QSizeF IconSize(Icon icon);
