#pragma once

#include "framework/Timer.h"

#include <functional>
#include <memory>

// A timer control of one of the video windows: off, with its period and action; the window
// arms it (mode 1) when it needs it.
inline std::unique_ptr<Timer> MakeWindowTimer(int periodMs, std::function<void()> action)
{
    auto timer = std::make_unique<Timer>();
    timer->SetPeriod(periodMs);
    timer->Action = [action = std::move(action)](Timer&) { action(); };
    return timer;
}
