/*
 * Supplies a QScrollBar inside the window's content area to RangeControl, which does the rest;
 * window must not be null.
 */
#include "framework/ScrollBar.h"

#include "framework/Window.h"

#include <QScrollBar>

ScrollBar::ScrollBar(Window* window, int left, int top, int width, int height, Control* encloser)
    : RangeControl(window, new QScrollBar(window->ContentArea()), left, top, width, height,
        encloser)
{
}
