/*
 * Checks a window's layout by working out where the text of a caption ends and comparing that with
 * the control's own width or with its neighbours. Static texts are measured with font metrics,
 * check boxes and radio buttons by the size hint of their native widget. Each check walks the
 * window's control list afresh and keeps nothing between calls.
 */
#include "support/CaptionFit.h"

#include "framework/CheckBox.h"
#include "framework/Control.h"
#include "framework/Fonts.h"
#include "framework/PopupMenu.h"
#include "framework/RadioButton.h"
#include "framework/StaticText.h"
#include "framework/WidgetControl.h"
#include "framework/Window.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QRect>
#include <cmath>

namespace {

bool Seen(const Window& window, const Control* control)
{
    // Partly visible is enough: one pixel of overlap with the window's area counts as seen.
    return control->IsShown() && QRect(0, 0, window.Width(), window.Height()).intersects(control->Bounds());
}

// Where the caption's text ends, or -1 for a control that carries no one-line caption.
int CaptionRight(const Control* control)
{
    if (const auto* text = dynamic_cast<const StaticText*>(control)) {
        if (text->MultiLine() || text->Text().isEmpty())
            return -1;
        // QRect::right() is the last pixel inside, left + width - 1, so one is added to get the
        // first pixel after the text, as in the other branches.
        if (text->TextAlign() == StaticText::AlignRight)
            return control->Bounds().right() + 1;
        const QFontMetricsF metrics(Fonts::Make(text->TextFont(), text->DrawnSize(), text->Bold()));
        const int width = int(std::ceil(metrics.horizontalAdvance(text->Text())));
        // Half the free space plus the text: with Left 20, Width 100 and a text of 40, it ends at
        // 20 + 140 / 2 = 90.
        if (text->TextAlign() == StaticText::AlignCenter)
            return control->Left() + (control->Width() + width) / 2;
        return control->Left() + width;
    }
    if (dynamic_cast<const CheckBox*>(control) || dynamic_cast<const RadioButton*>(control)) {
        // The size hint covers the indicator and its spacing as well as the text, so it is
        // measured from the control's left edge.
        const auto* button = qobject_cast<const QAbstractButton*>(control->NativeWidget());
        return button ? control->Left() + button->sizeHint().width() : -1;
    }
    return -1;
}

} // namespace

QStringList CutOffCaptions(const Window& window)
{
    QStringList cut;
    const QRect inside(0, 0, window.Width(), window.Height());
    for (Control* control : window.Controls()) {
        auto* widgetControl = dynamic_cast<WidgetControl*>(control);
        // IsShown is not asked here, so a hidden control that lies within the window is checked
        // too.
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

QStringList CrowdedCaptions(const Window& window, int gap)
{
    QStringList crowded;
    const std::vector<Control*> controls = window.Controls();
    for (Control* caption : controls) {
        const int right = Seen(window, caption) ? CaptionRight(caption) : -1;
        if (right < 0)
            continue;
        const QRect row = caption->Bounds();
        for (Control* other : controls) {
            // Two controls share a row when their vertical extents overlap by at least one pixel;
            // their tops need not be equal.
            const QRect box = other->Bounds();
            // Only what lies beside the caption: not the panel that holds it, nor a box it sits in.
            if (other == caption || !Seen(window, other) || box.left() <= row.left()
                || box.top() > row.bottom() || box.bottom() < row.top())
                continue;
            // With right 90 and gap 4, a box that begins at 93 is too near and one at 94 is
            // accepted. A caption is listed once for each neighbour it crowds.
            if (right + gap > box.left()) {
                crowded << QStringLiteral("%1 (ends at %2, %3 begins at %4)")
                               .arg(dynamic_cast<StaticText*>(caption)
                                       ? static_cast<StaticText*>(caption)->Text()
                                       : qobject_cast<QAbstractButton*>(caption->NativeWidget())->text())
                               .arg(right)
                               .arg(other->Name())
                               .arg(box.left());
            }
        }
    }
    return crowded;
}

QList<int> ShownCaptionSizes(const Window& window)
{
    QList<int> sizes;
    for (Control* control : window.Controls()) {
        if (!Seen(window, control))
            continue;
        // Stays 0 for controls that are not captions, which keeps them out of the list below.
        int size = 0;
        if (const auto* text = dynamic_cast<const StaticText*>(control))
            size = text->DrawnSize();
        else if (dynamic_cast<const CheckBox*>(control) || dynamic_cast<const RadioButton*>(control)
            || dynamic_cast<const PopupMenu*>(control))
            size = static_cast<const WidgetControl*>(control)->TextSize();
        if (size > 0 && !sizes.contains(size))
            sizes << size;
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}
