#pragma once

#include "framework/Control.h"

// An etched dividing line drawn by the window across the middle of its rectangle: horizontal,
// or vertical when the rectangle is taller than wide.
class Separator : public Control {
public:
    Separator(Window* window, int left, int top, int width, int height,
        Control* encloser = nullptr);

    bool IsDrawn() const override { return true; }
    void Draw(Graphics& g) override;
};
