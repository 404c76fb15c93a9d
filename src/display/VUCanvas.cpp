/*
 * Turns a sound level into a bar meter with a held peak mark. VUScale and VUScale2 follow the same
 * path: scale the level to an odd bar position, bring the peak up to date, and describe the result
 * as a Look. If Shows finds that the canvas already has that Look, they stop there; otherwise they
 * build a picture and pass it to Show, which remembers the Look and the image key for the next
 * call. The orientation must be set before the first VUScale, which HandleOpen sees to.
 */
#include "display/VUCanvas.h"

#include "framework/Clock.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "mainwindow/MainWin.h"
#include "mainwindow/SkinDrawing.h"
#include "state/Globals.h"

#include <utility>

namespace {

// One band of a colour table: the last position it covers and its colour.
struct Band {
    int last;
    QRgb color;
};

constexpr Band kBands64[] = {
    { 6, qRgb(0, 255, 0) }, { 12, qRgb(63, 255, 0) }, { 18, qRgb(95, 255, 0) },
    { 24, qRgb(111, 255, 0) }, { 30, qRgb(127, 255, 0) }, { 36, qRgb(191, 255, 0) },
    { 54, qRgb(255, 200, 0) }, { 60, qRgb(255, 150, 0) }, { 64, qRgb(255, 0, 0) },
};

constexpr Band kBands128[] = {
    { 15, qRgb(0, 255, 0) }, { 31, qRgb(63, 255, 0) }, { 47, qRgb(95, 255, 0) },
    { 63, qRgb(111, 255, 0) }, { 79, qRgb(127, 255, 0) }, { 95, qRgb(191, 255, 0) },
    { 111, qRgb(255, 200, 0) }, { 123, qRgb(255, 150, 0) }, { 127, qRgb(255, 0, 0) },
};

template <size_t N>
QColor FromBands(const Band (&bands)[N], int position)
{
    if (position == 0)
        return QColor(60, 60, 60);
    if (position < 0)
        return QColor(0, 0, 0);
    // The first band that reaches the position wins, so position 20 in the 64 table falls to the
    // band ending at 24. Beyond the last band the result is black.
    for (const Band& band : bands) {
        if (position <= band.last)
            return QColor(band.color);
    }
    return QColor(0, 0, 0);
}

// Bar positions are odd: an even count steps down one (so 0 becomes -1, no bar).
int OddBar(int n)
{
    // The drawing loops step through odd positions, so 50 becomes 49 and 49 stays.
    return n % 2 == 0 ? n - 1 : n;
}

bool InFullScreen()
{
    const MainWin* window = MainWin::InstanceIfOpen();
    return window && window->FullScreen();
}

} // namespace

VUCanvas::VUCanvas(Window* window, int left, int top, int width, int height, Control* encloser)
    : Canvas(window, left, top, width, height, encloser)
{
}

void VUCanvas::HandleOpen()
{
    m_orientation = Height() < Width() ? 0 : 1;
    m_peakDuration = 50;
    Canvas::HandleOpen();
    // A plain meter starts empty. The skinned meters are drawn over the skin once it is
    // loaded (a repaint of the window keeps their last picture; the next VU tick redraws them).
    if (Width() != 32)
        VUScale(0);
}

QColor VUCanvas::ColorTable(int position)
{
    return FromBands(kBands64, position);
}

QColor VUCanvas::ColorTableFS(int position)
{
    return FromBands(kBands128, position);
}

void VUCanvas::UpdatePeak(int n)
{
    // A level equal to the peak does not renew the hold. A peak set at tick 1000 with duration 50
    // stays through tick 1050; from 1051 on, the next call takes over the current level, even a
    // lower one.
    if (m_peakLevel < n) {
        m_peakLevel = n;
        m_peakTime = Ticks() + m_peakDuration;
    } else if (m_peakTime < Ticks()) {
        m_peakLevel = n;
    }
}

void VUCanvas::DrawEmpty()
{
    if (Width() == 32)
        VUScale2(0);
    else
        VUScale(0);
}

bool VUCanvas::Shows(const Look& look) const
{
    const auto shown = Image();
    // Drawing into an image changes its cache key, so an equal key means that nothing has touched
    // the canvas since Show.
    return shown && m_shown == look && std::as_const(*shown).Image().cacheKey() == m_shownImageKey;
}

bool VUCanvas::Show(const std::shared_ptr<Picture>& picture, const Look& look)
{
    const bool changed = DrawIfChanged(*this, picture);
    m_shown = look;
    // Read after the drawing, since drawing changes the key.
    m_shownImageKey = std::as_const(*Image()).Image().cacheKey();
    return changed;
}

bool VUCanvas::VUScale(int level)
{
    const bool fullScreen = InFullScreen();
    // Level 200 gives 100 and so 99 in full screen, otherwise 50 and so 49.
    const int n = OddBar(fullScreen ? level / 2 : level / 4);
    // Before the early return below, so that the hold runs out even while nothing is redrawn.
    if (m_peakHold)
        UpdatePeak(n);
    Look look;
    look.n = n;
    look.peak = m_peakHold ? m_peakLevel : 0;
    // Lit bars have the same colours in both modes; just the peak mark's differ, so without a mark
    // full screen needs no kind of its own.
    look.kind = !m_peakHold ? 1 : fullScreen ? 3 : 2;
    look.bounds = QRect(m_orientation, 0, Width(), Height()); // the orientation as its x
    if (Shows(look))
        return false;

    const int w = Width();
    const int h = Height();
    auto picture = NewPicture(w, h, MainScreenDepth());
    class Graphics& g = picture->Graphics();
    g.SetForeColor(QColor(0, 0, 0));
    g.DrawRect(0, 0, w - 1, h - 1);
    g.SetForeColor(QColor(0, 15, 0));
    g.FillRect(1, 1, w - 2, h - 2);

    const bool vertical = m_orientation == 1;
    auto bar = [&](int i, const QColor& color) {
        g.SetForeColor(color);
        if (vertical)
            g.DrawLine(1, h - i, w - 2, h - i);
        else
            g.DrawLine(i, 1, i, h - 2);
    };
    // Runs to 127 for either height: on a vertical meter 64 high, position 65 lands at y -1,
    // outside the picture.
    for (int i = 1; i <= 127; i += 2)
        bar(i, n < i ? QColor(60, 60, 60) : ColorTableFS(i));

    if (m_peakHold) {
        // The mark is two bars thick and painted over the scale. For a peak of 1 the second bar is
        // at -1, off the meter.
        for (int position : { m_peakLevel, m_peakLevel - 2 })
            bar(position, fullScreen ? ColorTableFS(position) : ColorTable(position));
    }
    return Show(picture, look);
}

bool VUCanvas::VUScale2(int level)
{
    const int n = OddBar(level / 8);
    m_peakHold = true;
    UpdatePeak(n);
    Look look;
    look.n = n;
    look.peak = m_peakLevel;
    look.kind = 4;
    look.bounds = Bounds();
    // The pointer notices another background picture, the key one that was changed in place.
    look.background = Globals::zBg.get();
    look.backgroundKey = Globals::zBg ? std::as_const(*Globals::zBg).Image().cacheKey() : 0;
    look.colors = { Globals::ShadowCol.rgba(), Globals::Textcol.rgba(), Globals::HelpCol.rgba() };
    if (Shows(look))
        return false;

    const int h = Height();
    auto picture = NewPicture(Width(), h, MainScreenDepth());
    class Graphics& g = picture->Graphics();
    // Shifted so that the piece of skin behind the meter lands at the picture's origin.
    g.DrawPicture(Globals::zBg, -Left(), -Top());
    // With n at -1 no bar is drawn. Each shadow falls in the gap before the next bar, one pixel
    // right and down.
    for (int i = 1; i <= 127 && i <= n; i += 2) {
        g.SetForeColor(Globals::ShadowCol);
        g.DrawLine(i + 1, 2, i + 1, h - 1);
        g.SetForeColor(Globals::Textcol);
        g.DrawLine(i, 1, i, h - 2);
    }
    if (m_peakLevel > 0) {
        g.SetForeColor(Globals::ShadowCol);
        g.DrawLine(m_peakLevel + 1, 2, m_peakLevel + 1, h - 1);
        g.SetForeColor(Globals::HelpCol);
        g.DrawLine(m_peakLevel, 1, m_peakLevel, h - 2);
    }
    return Show(picture, look);
}
