/*
 * Answers questions about displays from one of two sources: the override list when it is not
 * empty, otherwise what Qt reports at that moment. Count and At hide that choice, and Reachable
 * and Holding are built on them, so they work the same for both. Either source yields at least one
 * screen, which is why At(0) can serve as the fallback.
 */
#include "framework/Screen.h"

#include "framework/Exceptions.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

std::vector<Screen>& Override()
{
    // A static inside the function exists from the first call on, whatever the order in which
    // other statics are built.
    static std::vector<Screen> screens;
    return screens;
}

std::vector<Screen> RealScreens()
{
    std::vector<Screen> result;
    // The screen list needs a QGuiApplication; under a plain QCoreApplication, or none, the
    // default screen stands in.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return { Screen() };
    // The primary screen goes first because index 0 is the main screen; the loop then skips it.
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        result.emplace_back(primary->geometry(), primary->availableGeometry(), primary->depth());
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            result.emplace_back(screen->geometry(), screen->availableGeometry(), screen->depth());
    }
    if (result.empty())
        result.emplace_back();
    return result;
}

} // namespace

Screen::Screen(const QRect& bounds, const QRect& available, int depth)
    : m_bounds(bounds)
    , m_available(available)
    , m_depth(depth > 0 ? depth : 32)
{
}

int Screen::Count()
{
    if (!Override().empty())
        return int(Override().size());
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 1;
    return std::max(1, int(QGuiApplication::screens().size()));
}

Screen Screen::At(int index)
{
    const std::vector<Screen> screens = Override().empty() ? RealScreens() : Override();
    if (index < 0 || index >= int(screens.size()))
        throw OutOfBoundsException(QStringLiteral("screen %1 of %2").arg(index).arg(screens.size()));
    return screens[size_t(index)];
}

QPoint Screen::Reachable(const QRect& frame)
{
    // A stretch of the top edge the pointer can take hold of; 64-bit sums, as stored positions
    // may come from anywhere.
    constexpr qint64 kGrip = 40;
    const qint64 left = frame.left();
    const qint64 top = frame.top();
    const qint64 width = std::max(frame.width(), 1);
    const qint64 height = std::max(frame.height(), 1);
    // A window narrower than the grip need only show its whole width.
    const qint64 grip = std::min(kGrip, width);
    for (int index = 0; index < Count(); ++index) {
        const QRect area = At(index).m_available;
        // With an area 1024 wide from 0 and a frame 300 wide, left may run from -260 to 984, which
        // leaves 40 pixels in view at either end.
        if (top >= area.top() && top + std::min(kGrip, height) <= qint64(area.top()) + area.height()
            && left + width - grip >= area.left() && left + grip <= qint64(area.left()) + area.width())
            return frame.topLeft();
    }
    const QRect area = At(0).m_available;
    const auto fit = [](qint64 start, qint64 size, int areaStart, int areaSize) {
        // The floor of 0 keeps last from falling below areaStart, as clamp requires, so an
        // oversized window lands at areaStart. For a size of 300 in 1024, a start of 1000 becomes
        // 724.
        const qint64 last = qint64(areaStart) + std::max<qint64>(areaSize - size, 0);
        return int(std::clamp<qint64>(start, areaStart, last));
    };
    return { fit(left, width, area.left(), area.width()), fit(top, height, area.top(), area.height()) };
}

QPoint Screen::HeldIn(const QRect& area, const QPoint& place, const QSize& size)
{
    const auto fit = [](int start, int extent, int areaStart, int areaExtent) {
        return std::clamp(start, areaStart, areaStart + std::max(areaExtent - extent, 0));
    };
    return QPoint(fit(place.x(), size.width(), area.left(), area.width()),
        fit(place.y(), size.height(), area.top(), area.height()));
}

Screen Screen::Holding(const QRect& frame)
{
    const QPoint centre(frame.left() + frame.width() / 2, frame.top() + frame.height() / 2);
    // Where screens overlap, the lowest index that holds the centre wins.
    for (int index = 0; index < Count(); ++index) {
        const Screen screen = At(index);
        if (screen.m_bounds.contains(centre))
            return screen;
    }
    return At(0);
}

void Screen::SetOverride(std::vector<Screen> screens)
{
    Override() = std::move(screens);
}
