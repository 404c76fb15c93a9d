#pragma once

#include "framework/Clock.h"

#include <atomic>
#include <functional>
#include <map>

// A clock that only moves when told to. Advance(ms) fires every timer that falls due in the
// interval, in time order (equal due times in arming order), including timers that handlers
// arm or re-arm during the advance; an exception from a timer's Action propagates out of
// Advance with the clock standing at that timer's due time.
//
// Step listeners (the media layer's offline audio sink) see the advance cut at every due
// timer: for each segment they are called with its start and end before the timers due at its
// end fire, so what is rendered for a segment is exactly what plays before those timers run.
// A zero-length segment calls no listener.
//
// Every Advance first waits for the work running on the worker thread (BackgroundWork) and
// hands its results over, so that a decode finishes at a step the test chooses. During a listener call NowMs() reads the start of
// the segment.
class ManualClock : public Clock {
public:
    explicit ManualClock(qint64 startMs = 0);
    ~ManualClock() override;

    qint64 NowMs() const override { return m_now.load(std::memory_order_acquire); }

    // Moves time forward by ms (negative counts as 0) and fires what falls due. Advance(0)
    // fires timers due now.
    void Advance(qint64 ms);
    // Advances to an absolute time; a time in the past fires what is due now.
    void AdvanceTo(qint64 absoluteMs);

    using StepListener = std::function<void(qint64 fromMs, qint64 toMs)>;
    int AddStepListener(StepListener listener);
    void RemoveStepListener(int id);

private:
    void Step(qint64 toMs);

    std::atomic<qint64> m_now { 0 };
    std::map<int, StepListener> m_listeners;
    int m_nextListenerId { 1 };
};
