#pragma once

#include <chrono>

// Nanoseconds on the steady clock: the time base the engine's thread and the main thread share
// for placing rendered sound in time.
inline long long SteadyClockNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
