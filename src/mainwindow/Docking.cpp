#include "mainwindow/Docking.h"

#include "framework/Screen.h"

namespace Docking {

namespace {

// `start` when a window of `extent` from there ends within the area's end `areaEnd` on that
// side (and begins within `areaStart`), else `other` when that does, else `start`.
int SideWithRoom(int start, int other, int extent, int areaStart, int areaEnd)
{
    const auto fits = [&](int at) { return at >= areaStart && at + extent <= areaEnd; };
    if (fits(start) || !fits(other))
        return start;
    return other;
}

} // namespace

QPoint MixerPlace(const QRect& main, int mainMenuHeight, const QSize& mixer, int gap, const QRect& area)
{
    const int below = MixerTop(main.top(), main.height(), gap);
    const int above = main.top() - mainMenuHeight - gap - mixer.height();
    const int top = SideWithRoom(below, above, mixer.height(), area.top(), area.top() + area.height());
    return Screen::HeldIn(area, QPoint(main.left(), top), mixer);
}

QPoint PrefsPlace(const QRect& main, const QSize& prefs, int gap, const QRect& area)
{
    const int right = PrefsLeft(main.left(), main.width(), gap);
    const int left = main.left() - gap - prefs.width();
    const int x = SideWithRoom(right, left, prefs.width(), area.left(), area.left() + area.width());
    return Screen::HeldIn(area, QPoint(x, PrefsTop(main.top())), prefs);
}

} // namespace Docking
