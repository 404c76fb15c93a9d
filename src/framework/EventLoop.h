#pragma once

#include <functional>

// Lets the event loop turn inside a long run on the main thread (re-inspecting a playlist,
// relinking a folder): timers that fall due fire, so playback, fades and crossfades go on, and
// windows repaint. The user's input and socket events wait until the run is over, so that
// nothing the run works on is changed or closed under it.
namespace EventLoop {

void Yield();

// Tests: runs at every Yield (advancing a ManualClock stands in for the time a step takes).
// An empty function removes it.
void SetYieldHook(std::function<void()> hook);

} // namespace EventLoop
