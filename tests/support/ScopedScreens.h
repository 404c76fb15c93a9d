#pragma once

#include "framework/Screen.h"

#include <vector>

// The program sees these screens for the life of the object, whatever the test does meanwhile.
class ScopedScreens {
public:
    explicit ScopedScreens(std::vector<Screen> screens) { Screen::SetOverride(std::move(screens)); }
    // One screen of that size, all of it available.
    explicit ScopedScreens(const QRect& bounds) : ScopedScreens({ Screen(bounds, bounds, 24) }) {}
    ~ScopedScreens() { Screen::SetOverride({}); }
    ScopedScreens(const ScopedScreens&) = delete;
    ScopedScreens& operator=(const ScopedScreens&) = delete;
};
