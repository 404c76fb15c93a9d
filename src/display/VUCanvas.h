#pragma once

#include "framework/Canvas.h"

// One VU level meter: the main window's two small skinned meters (32 pixels wide), and the
// taller plain meters of the full-screen display and the track mixer. This is the least the
// program needs until the meters are built: the properties and the open event; the meter draws
// nothing of its own yet.
class VUCanvas : public Canvas {
public:
    VUCanvas(Window* window, int left, int top, int width, int height, Control* encloser = nullptr);

    // 0 horizontal, 1 vertical (a square meter counts as vertical); set by the open event.
    int Orientation() const { return m_orientation; }
    // How long a peak mark is held, in meter ticks; set by the open event.
    int PeakDuration() const { return m_peakDuration; }
    // Draw and hold a peak mark.
    bool PeakHold() const { return m_peakHold; }
    void SetPeakHold(bool on) { m_peakHold = on; }

    void HandleOpen() override;

private:
    int m_orientation { 0 };
    int m_peakDuration { 0 };
    bool m_peakHold { false };
};
