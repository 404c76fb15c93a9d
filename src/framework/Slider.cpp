/*
 * Gives RangeControl a QSlider to drive, created inside the content area of window, which must not
 * be null.
 */
#include "framework/Slider.h"

#include "framework/Window.h"

#include <QSlider>

Slider::Slider(Window* window, int left, int top, int width, int height, Control* encloser)
    : RangeControl(window, new QSlider(window->ContentArea()), left, top, width, height, encloser)
{
}
