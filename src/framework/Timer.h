#pragma once

#include <QtGlobal>

#include <cstdint>
#include <functional>

class Clock;

// A timer on a Clock. Mode 0 is off, 1 fires once, 2 repeats every Period milliseconds.
// Setting Mode to 1 or 2, or setting Period while the timer is on, (re)starts the countdown.
// After a single shot fires, Mode reads 0 before Action runs, so the action may re-arm it.
// A timer may be deleted at any time, also inside its own Action (the Action object is kept
// alive until it returns; it must not touch the timer after deleting it).
// A new timer is off with a Period of 1000 ms. A repeating timer's period is at least 1 ms.
class Timer {
public:
    Timer();                       // runs on Clock::Current()
    explicit Timer(Clock& clock);
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    static constexpr int ModeOff = 0;
    static constexpr int ModeSingle = 1;
    static constexpr int ModeMultiple = 2;

    int Mode() const { return m_mode; }
    void SetMode(int mode);         // values other than 1 and 2 switch the timer off
    int Period() const { return m_period; }
    void SetPeriod(int ms);         // negative counts as 0
    // Restarts the countdown of a running timer; does nothing to a timer that is off.
    void Reset();

    // True while a countdown runs (Mode 1 or 2 on a live clock).
    bool Armed() const { return m_armed; }
    // The clock this timer runs on; nullptr once that clock was destroyed.
    Clock* BoundClock() const { return m_clock; }

    std::function<void(Timer&)> Action;

private:
    friend class Clock;

    void Arm();
    void Disarm();
    // Called by the clock when the countdown for dueMs ran out.
    void Fire(qint64 dueMs);
    void ClockGone() { m_clock = nullptr; m_armed = false; }

    Clock* m_clock { nullptr };
    int m_mode { ModeOff };
    int m_period { 1000 };
    bool m_armed { false };
    // Where the clock keeps this timer in its queue; sequence -1 when not queued.
    qint64 m_queuedDue { 0 };
    std::int64_t m_queuedSequence { -1 };
};
