#pragma once

#include "framework/Canvas.h"

#include <QColor>
#include <QRect>

#include <array>
#include <memory>

// One VU level meter: the main window's two small skinned meters (32 pixels wide), and the
// taller plain meters of the full-screen display (128 high) and the track mixer (64 high).
// Every drawing builds the whole meter off-screen and copies it onto the canvas in one draw.
//
// Levels run from 0 (silence) to 255. A meter holds its highest bar for PeakDuration()
// sixtieths of a second (the Ticks() clock) and then drops the marker to the current level.
class VUCanvas : public Canvas {
public:
    VUCanvas(Window* window, int left, int top, int width, int height, Control* encloser = nullptr);

    // 0 horizontal, 1 vertical (a square meter counts as vertical); set by the open event.
    int Orientation() const { return m_orientation; }
    // The held peak as a bar position (odd; -1 or below shows nothing).
    int PeakLevel() const { return m_peakLevel; }
    // How long a new peak is held, in sixtieths of a second; set to 50 by the open event.
    int PeakDuration() const { return m_peakDuration; }
    // Draw and hold a peak mark.
    bool PeakHold() const { return m_peakHold; }
    void SetPeakHold(bool on) { m_peakHold = on; }
    // The Ticks() value until which the peak is held.
    qint64 PeakTime() const { return m_peakTime; }

    // Both drawings build the whole meter off-screen and put it on the canvas only where it
    // differs from what the canvas shows; they return whether the canvas changed (so that a
    // caller showing it at once knows whether there is anything to show).
    // A plain meter (full-screen and mixer): level / 2 in full-screen mode, else level / 4.
    bool VUScale(int level);
    // The skinned 32-pixel meter of the main window: level / 8, over the skin background.
    bool VUScale2(int level);
    // An empty meter of the right kind (VUScale2 for a 32-pixel meter).
    void DrawEmpty();

    // Colour of a bar position on a 64-position and on a 128-position meter.
    static QColor ColorTable(int position);
    static QColor ColorTableFS(int position);

    void HandleOpen() override;

private:
    // What a drawing depends on besides the levels' history: the bar and peak positions, the
    // kind of meter, its place and the skin's background and colours.
    struct Look {
        int n { 0 };
        int peak { 0 };
        int kind { 0 }; // 1 plain, 2 plain with a peak mark, 3 plain full screen with a mark, 4 skinned
        QRect bounds;
        const void* background { nullptr };
        qint64 backgroundKey { 0 };
        std::array<QRgb, 3> colors {};
        bool operator==(const Look&) const = default;
    };

    void UpdatePeak(int n);
    // True when the canvas still shows what a drawing of `look` would give (nothing drew
    // over it since), so the drawing can be skipped.
    bool Shows(const Look& look) const;
    // Copies the meter's picture onto the canvas unless the canvas shows it already.
    bool Show(const std::shared_ptr<Picture>& picture, const Look& look);

    int m_orientation { 0 };
    int m_peakLevel { 0 };
    int m_peakDuration { 0 };
    bool m_peakHold { false };
    qint64 m_peakTime { 0 };
    Look m_shown;
    qint64 m_shownImageKey { -1 }; // the canvas image's cache key after the last drawing
};
