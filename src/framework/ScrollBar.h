#pragma once

#include "framework/RangeControl.h"

// A scroll bar (vertical when taller than wide); see RangeControl.
class ScrollBar : public RangeControl {
public:
    ScrollBar(Window* window, int left, int top, int width, int height,
        Control* encloser = nullptr);
};
