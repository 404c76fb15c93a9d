#pragma once

#include <QColor>
#include <QString>

#include <functional>

class Canvas;
class VUCanvas;

// The meters and read-outs that live in other windows: the audio full-screen display's two VU
// meters and four LED counters, and the track mixer's four VU meters (left and right of each
// audio player). Each window fills its part when it opens and calls Clear...() when it closes;
// the main window's VU tick and counter refresh feed only what is registered, so a window
// without these controls (or one that is not open) is never touched.
namespace MeterPanels {

struct FullScreen {
    VUCanvas* VUL { nullptr };
    VUCanvas* VUR { nullptr };
    // Shows the idle text over the panel in one LED read-out ("ElapsedCounter", "RemainCounter",
    // "SongLen") while nothing plays; it stays until ShowLED fills the read-out again.
    std::function<void(const QString& readout)> ShowIdle;
    // Fills one LED read-out ("ElapsedCounter", "RemainCounter", "SongLen", "TotalLen") with
    // its segment colours and drawing style, then redraws it.
    std::function<void(const QString& readout, const QString& text, const QColor& lit,
        const QColor& unlit, int style)> ShowLED;
};

struct Mixer {
    VUCanvas* VULeft1 { nullptr };
    VUCanvas* VURight1 { nullptr };
    VUCanvas* VULeft2 { nullptr };
    VUCanvas* VURight2 { nullptr };
};

FullScreen& FullScreenMeters();
Mixer& MixerMeters();
void ClearFullScreen();
void ClearMixer();

} // namespace MeterPanels
