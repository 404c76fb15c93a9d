#pragma once

#include <functional>

// Processes events until `done` holds, at most `ms`; the last value of `done`. Unlike
// ProgramRunner::WaitUntil it does not sleep between rounds, so replies and timers are handled
// as soon as they come.
bool ProcessEventsUntil(const std::function<bool()>& done, int ms = 5000);
