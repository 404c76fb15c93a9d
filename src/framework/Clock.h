#pragma once

#include <QtGlobal>

#include <cstdint>
#include <set>
#include <unordered_set>

class Timer;

// The time source timers run on. The program runs on an EventLoopClock (the Qt event loop);
// tests install a ManualClock, whose Advance() fires due timers deterministically.
//
// The clock keeps the armed timers in one queue ordered by due time, and by arming order
// among timers due at the same millisecond. A Timer binds to Clock::Current() when it is
// constructed (or to a clock passed explicitly) and stays on it for its whole life.
// Destroying a clock detaches its timers: they stay silent from then on.
class Clock {
public:
    Clock();
    virtual ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Milliseconds since an arbitrary start, never decreasing.
    virtual qint64 NowMs() const = 0;

    // The program-wide current clock: an EventLoopClock unless one was set.
    static Clock& Current();
    // nullptr restores the event-loop clock.
    static void SetCurrent(Clock* clock);

    // Number of armed timers (for tests and diagnostics).
    int ArmedCount() const { return static_cast<int>(m_queue.size()); }
    // Due time of the earliest armed timer, or -1 when none is armed.
    qint64 NextDueMs() const;

protected:
    friend class Timer;

    // Called by Timer: (re)arms it to fire at dueMs; arming an armed timer moves it.
    void Schedule(Timer& timer, qint64 dueMs);
    void Cancel(Timer& timer);
    void Attach(Timer& timer);
    void Detach(Timer& timer);

    // Where a repeating timer that fired for dueMs fires next.
    virtual qint64 NextRepeatDue(qint64 firedDueMs, qint64 periodMs) const;
    // Called after the earliest due time may have changed.
    virtual void QueueChanged() { }

    // Fires the earliest timer when it is due at or before upToMs and was armed before the
    // arming sequence number maxSequence (pass -1 for no limit). Returns false when nothing
    // was fired. Exceptions from the timer's Action propagate; the queue stays consistent.
    bool FireNextDue(qint64 upToMs, std::int64_t maxSequence = -1);
    std::int64_t NextSequence() const { return m_sequence; }

private:
    struct Entry {
        qint64 due;
        std::int64_t sequence;
        Timer* timer;
        bool operator<(const Entry& other) const
        {
            return due != other.due ? due < other.due : sequence < other.sequence;
        }
    };

    std::set<Entry> m_queue;
    std::unordered_set<Timer*> m_timers;
    std::int64_t m_sequence { 0 };
};

// Installs a clock as Clock::Current() for its lifetime and restores the previous one.
class ClockScope {
public:
    explicit ClockScope(Clock& clock);
    ~ClockScope();
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

private:
    Clock* m_previous { nullptr };
};

// Time of the current clock in sixtieths of a second and in microseconds.
qint64 Ticks();
qint64 Microseconds();
