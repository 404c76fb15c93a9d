/*
 * Forwards range, value and steps to a Qt slider, which holds the only copy of them, so nothing
 * here can fall out of step with the widget. Its valueChanged signal, whether caused by the user
 * or by a setter, is the single path to ValueChanged.
 */
#include "framework/RangeControl.h"

#include <QAbstractSlider>

RangeControl::RangeControl(Window* window, QAbstractSlider* slider, int left, int top, int width,
    int height, Control* encloser)
    : WidgetControl(window, slider, left, top, width, height, encloser)
    , m_slider(slider)
{
    // A square control becomes horizontal, since only a height greater than the width gives
    // vertical.
    m_slider->setOrientation(height > width ? Qt::Vertical : Qt::Horizontal);
    m_slider->setTracking(true);
    QObject::connect(m_slider, &QAbstractSlider::valueChanged, m_slider, [this](int) {
        if (ValueChanged)
            ValueChanged();
    });
}

int RangeControl::Minimum() const
{
    return m_slider->minimum();
}

void RangeControl::SetMinimum(int minimum)
{
    // Qt keeps the range valid by moving the other bound: with 0 to 100, a minimum of 150 gives
    // 150 to 150 and carries the value along.
    m_slider->setMinimum(minimum);
}

int RangeControl::Maximum() const
{
    return m_slider->maximum();
}

void RangeControl::SetMaximum(int maximum)
{
    m_slider->setMaximum(maximum);
}

int RangeControl::Value() const
{
    return m_slider->value();
}

void RangeControl::SetValue(int value)
{
    m_slider->setValue(value);
}

int RangeControl::LineStep() const
{
    return m_slider->singleStep();
}

void RangeControl::SetLineStep(int step)
{
    m_slider->setSingleStep(step);
}

int RangeControl::PageStep() const
{
    return m_slider->pageStep();
}

void RangeControl::SetPageStep(int step)
{
    m_slider->setPageStep(step);
}

bool RangeControl::LiveScroll() const
{
    return m_slider->hasTracking();
}

void RangeControl::SetLiveScroll(bool live)
{
    m_slider->setTracking(live);
}
