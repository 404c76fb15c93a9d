#pragma once

#include "framework/WidgetControl.h"

#include <functional>

class QAbstractSlider;

// What sliders and scroll bars share: Minimum, Maximum, Value (kept inside the range),
// LineStep, PageStep and LiveScroll (on: ValueChanged while the thumb is dragged; off: when it
// is let go). Setting Value, or a range that moves it, raises ValueChanged synchronously, only
// when the value really changes.
class RangeControl : public WidgetControl {
public:
    RangeControl(Window* window, QAbstractSlider* slider, int left, int top, int width,
        int height, Control* encloser);

    int Minimum() const;
    void SetMinimum(int minimum);
    int Maximum() const;
    void SetMaximum(int maximum);
    int Value() const;
    void SetValue(int value);
    int LineStep() const;
    void SetLineStep(int step);
    int PageStep() const;
    void SetPageStep(int step);
    bool LiveScroll() const;
    void SetLiveScroll(bool live);

    std::function<void()> ValueChanged;

protected:
    QAbstractSlider* m_slider { nullptr };
};
