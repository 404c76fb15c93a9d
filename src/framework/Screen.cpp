#include "framework/Screen.h"

#include "framework/Exceptions.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

std::vector<Screen>& Override()
{
    static std::vector<Screen> screens;
    return screens;
}

std::vector<Screen> RealScreens()
{
    std::vector<Screen> result;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return { Screen() };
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

void Screen::SetOverride(std::vector<Screen> screens)
{
    Override() = std::move(screens);
}
