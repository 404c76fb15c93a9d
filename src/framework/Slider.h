#pragma once

#include "framework/RangeControl.h"

// A slider (horizontal, or vertical when taller than wide); see RangeControl.
class Slider : public RangeControl {
public:
    Slider(Window* window, int left, int top, int width, int height, Control* encloser = nullptr);
};
