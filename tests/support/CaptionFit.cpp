#include "support/CaptionFit.h"

#include "framework/Control.h"
#include "framework/WidgetControl.h"
#include "framework/Window.h"

#include <QAbstractButton>
#include <QRect>

QStringList CutOffCaptions(const Window& window)
{
    QStringList cut;
    const QRect inside(0, 0, window.Width(), window.Height());
    for (Control* control : window.Controls()) {
        auto* widgetControl = dynamic_cast<WidgetControl*>(control);
        if (!widgetControl || !inside.intersects(control->Bounds()) || widgetControl->CaptionFits())
            continue;
        auto* button = qobject_cast<QAbstractButton*>(widgetControl->NativeWidget());
        cut << QStringLiteral("%1 (needs %2, has %3)")
                   .arg(button->text())
                   .arg(button->sizeHint().width())
                   .arg(control->Width());
    }
    return cut;
}
