#include "display/VUCanvas.h"

VUCanvas::VUCanvas(Window* window, int left, int top, int width, int height, Control* encloser)
    : Canvas(window, left, top, width, height, encloser)
{
}

void VUCanvas::HandleOpen()
{
    m_orientation = Height() < Width() ? 0 : 1;
    m_peakDuration = 50;
    Canvas::HandleOpen();
}
