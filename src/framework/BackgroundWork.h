#pragma once

#include <functional>

// Work that would hold up the event loop (decoding a large picture) runs on one worker thread,
// one piece at a time in the order given, so that memory peaks at what a single piece needs.
// Each piece is pure: it touches none of the program's state. Its completion runs on the main
// thread afterwards and hands the result over there; all program state stays single-threaded.
//
// Completions arrive through the clock that was current when the piece was started: the Qt
// event loop in the program; under a ManualClock (tests) at its next Advance, which first
// waits for the work, so that tests stay deterministic.
namespace BackgroundWork {

// Main thread. `work` runs on the worker; `done` then runs on the main thread (never when the
// program ends first). Either may be empty. A piece that is no longer wanted finds it out
// for itself (a flag it shares with its owner) and returns at once.
void Run(std::function<void()> work, std::function<void()> done);

// Main thread: waits until every piece started so far has run, then runs the completions of
// those started under a ManualClock, in order. ManualClock::Advance calls it.
void Finish();

// Pieces started and not yet handed over (tests).
int Pending();

} // namespace BackgroundWork
