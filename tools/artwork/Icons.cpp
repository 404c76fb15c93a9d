/*
 * Builds small one-colour icons as filled paths and paints them centred on a point. Shape is the
 * single source of the geometry: IconSize measures its path and DrawIcon uses that size to place
 * the same path, so an icon changed there is measured and centred anew without further edits.
 */
#include "Icons.h"

#include <QPainterPath>
#include <cmath>

namespace {

QPainterPath Triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

// Each icon as a filled path in a box whose top-left corner is (0, 0).
QPainterPath Shape(Icon icon)
{
    QPainterPath path;
    // There is no default case: an icon without a case here gives an empty path, a size of 0 x 0
    // and nothing drawn.
    switch (icon) {
    case Icon::Play:
        path = Triangle({ 0, 0 }, { 9, 4.5 }, { 0, 9 });
        break;
    case Icon::Pause:
        path.addRect(0, 0, 3, 9);
        path.addRect(6, 0, 3, 9);
        break;
    case Icon::Stop:
        path.addRect(0, 0, 9, 9);
        break;
    case Icon::Previous:
        path.addRect(0, 0, 2, 9);
        path.addPath(Triangle({ 7.5, 0 }, { 2.5, 4.5 }, { 7.5, 9 }));
        path.addPath(Triangle({ 13, 0 }, { 8, 4.5 }, { 13, 9 }));
        break;
    // The mirror image of Previous within the same 13 x 9 box: the bar moves from 0..2 to 11..13.
    case Icon::Next:
        path.addPath(Triangle({ 0, 0 }, { 5, 4.5 }, { 0, 9 }));
        path.addPath(Triangle({ 5.5, 0 }, { 10.5, 4.5 }, { 5.5, 9 }));
        path.addRect(11, 0, 2, 9);
        break;
    case Icon::Remove: {
        QPainterPath line;
        line.moveTo(0.5, 0.5);
        line.lineTo(6.5, 6.5);
        line.moveTo(6.5, 0.5);
        line.lineTo(0.5, 6.5);
        // Icons are filled without a pen, and a bare line has no area to fill, so the cross is
        // turned into the outline of its strokes.
        QPainterPathStroker stroker;
        stroker.setWidth(1.7);
        stroker.setCapStyle(Qt::FlatCap);
        path = stroker.createStroke(line);
        break;
    }
    case Icon::Up:
        path = Triangle({ 0, 5 }, { 4, 0.5 }, { 8, 5 });
        path.addRect(2.5, 5, 3, 2);
        break;
    case Icon::Down:
        path = Triangle({ 0, 2 }, { 4, 6.5 }, { 8, 2 });
        path.addRect(2.5, 0, 3, 2);
        break;
    case Icon::Save:
        // An arrow down into a tray.
        path.addRect(3, 0, 2, 3);
        path.addPath(Triangle({ 0.5, 3 }, { 4, 6 }, { 7.5, 3 }));
        path.addRect(0, 6, 1, 2);
        path.addRect(7, 6, 1, 2);
        path.addRect(0, 7, 8, 1);
        break;
    case Icon::Load:
        // Eject: a triangle over a bar.
        path = Triangle({ 0, 5 }, { 4, 0.5 }, { 8, 5 });
        path.addRect(0, 6, 8, 2);
        break;
    case Icon::Prefs:
        // Three sliders with their knobs.
        path.addRect(0, 1, 8, 1);
        path.addRect(0, 4, 8, 1);
        path.addRect(0, 7, 8, 1);
        path.addRect(1, 0, 2, 3);
        path.addRect(5, 3, 2, 3);
        path.addRect(2, 6, 2, 3);
        break;
    case Icon::Plus:
        path.addRect(0, 2, 5, 1);
        path.addRect(2, 0, 1, 5);
        break;
    case Icon::Minus:
        path.addRect(0, 0, 5, 1);
        break;
    case Icon::Close: {
        QPainterPath line;
        line.moveTo(0.5, 0.5);
        line.lineTo(4.5, 4.5);
        line.moveTo(4.5, 0.5);
        line.lineTo(0.5, 4.5);
        QPainterPathStroker stroker;
        stroker.setWidth(1.3);
        path = stroker.createStroke(line);
        break;
    }
    case Icon::Zoom:
        path.addRect(0, 2, 5, 1);
        path.addRect(2, 0, 1, 5);
        break;
    case Icon::Restore:
        path.addRect(0, 0, 5, 1);
        path.addRect(0, 4, 5, 1);
        path.addRect(0, 0, 1, 5);
        path.addRect(4, 0, 1, 5);
        break;
    case Icon::Minimise:
        path.addRect(0, 2, 5, 1);
        break;
    }
    // Parts may overlap, as the two bars of Plus do at (2, 2); the default odd-even rule would
    // leave a hole there. It is set last because the assignments to `path` above replace its fill
    // rule too.
    path.setFillRule(Qt::WindingFill);
    return path;
}

}

// Measured from (0, 0), not from the leftmost or topmost ink, and rounded up. Minimise, a single
// bar in row 2, therefore counts as 5 x 3, and its empty rows take part in the centring.
QSizeF IconSize(Icon icon)
{
    const QRectF box = Shape(icon).boundingRect();
    return QSizeF(std::ceil(box.right()), std::ceil(box.bottom()));
}

void DrawIcon(QPainter& painter, Icon icon, const QPointF& centre, const QColor& color)
{
    const QSizeF size = IconSize(icon);
    // Rounding keeps edges on whole pixels if the painter is not scaled. A 5 x 5 icon centred on
    // 6.5 starts at 4; halves round away from zero, so -6.5 becomes -7.
    const QPointF origin(std::round(centre.x() - size.width() / 2),
        std::round(centre.y() - size.height() / 2));
    painter.save();
    painter.translate(origin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(Shape(icon));
    painter.restore();
}
