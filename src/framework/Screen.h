#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// A display as the program sees it: Screen::At(0) is the main screen (the one with the
// menubar). Tests may replace the list.
class Screen {
public:
    Screen() = default;
    Screen(const QRect& bounds, const QRect& available, int depth);

    int Left() const { return m_bounds.left(); }
    int Top() const { return m_bounds.top(); }
    int Width() const { return m_bounds.width(); }
    int Height() const { return m_bounds.height(); }
    int Depth() const { return m_depth; }
    int AvailableLeft() const { return m_available.left(); }
    int AvailableTop() const { return m_available.top(); }
    int AvailableWidth() const { return m_available.width(); }
    int AvailableHeight() const { return m_available.height(); }
    QRect Available() const { return m_available; }

    // The number of screens (at least 1: without a display a 1024 × 768, 32-bit screen is
    // reported). At() throws OutOfBoundsException outside 0 .. Count()-1.
    static int Count();
    static Screen At(int index);

    // Where a window with the frame `frame` (content rectangle, as Window::Left/Top/Width/Height
    // give it) can be reached: its own top-left corner when its top edge, over a stretch as wide
    // as a title bar's grip, lies in the available area of a present screen; otherwise the
    // corner nearest to it that puts the window (as much of it as fits) on the main screen.
    static QPoint Reachable(const QRect& frame);

    // The place nearest to `place` where a window of `size` (its whole outer size) stands
    // wholly in `area`; a window larger than the area keeps its top-left corner in it.
    static QPoint HeldIn(const QRect& area, const QPoint& place, const QSize& size);

    // The screen a window with that frame is on: the one holding the frame's centre, else the
    // main screen.
    static Screen Holding(const QRect& frame);

    // Tests: a fixed list of screens; an empty list returns to the real ones.
    static void SetOverride(std::vector<Screen> screens);

private:
    QRect m_bounds { 0, 0, 1024, 768 };
    QRect m_available { 0, 0, 1024, 768 };
    int m_depth { 32 };
};
