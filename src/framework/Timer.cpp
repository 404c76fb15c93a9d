/*
 * Runs a countdown by queuing itself on a Clock, which calls Fire when the time is up; starting,
 * changing the period and Reset all go through Arm, which counts a full period from now.
 */
#include "framework/Timer.h"

#include "framework/Clock.h"

#include <algorithm>

Timer::Timer()
    : Timer(Clock::Current())
{
}

Timer::Timer(Clock& clock)
    : m_clock(&clock)
{
    m_clock->Attach(*this);
}

Timer::~Timer()
{
    if (m_clock)
        m_clock->Detach(*this);
}

void Timer::SetMode(int mode)
{
    m_mode = (mode == ModeSingle || mode == ModeMultiple) ? mode : ModeOff;
    if (m_mode == ModeOff)
        Disarm();
    else
        Arm();
}

void Timer::SetPeriod(int ms)
{
    m_period = std::max(ms, 0);
    if (m_mode != ModeOff)
        Arm();
}

void Timer::Reset()
{
    if (m_mode != ModeOff)
        Arm();
}

void Timer::Arm()
{
    if (!m_clock)
        return;
    m_armed = true;
    const qint64 period = m_mode == ModeMultiple ? std::max(m_period, 1) : m_period;
    m_clock->Schedule(*this, m_clock->NowMs() + period);
}

void Timer::Disarm()
{
    m_armed = false;
    if (m_clock)
        m_clock->Cancel(*this);
}

void Timer::Fire(qint64 dueMs)
{
    if (m_mode == ModeMultiple && m_clock) {
        const qint64 period = std::max(m_period, 1);
        // Queued before Action runs, so the handler can still stop the timer or change its period.
        // The next time is worked out from dueMs, the time this shot was due.
        m_clock->Schedule(*this, m_clock->NextRepeatDue(dueMs, period));
    } else {
        m_mode = ModeOff;
        m_armed = false;
    }
    if (!Action)
        return;
    // A copy, so that the handler may delete this timer (and with it Action) while running.
    const auto action = Action;
    action(*this);
}
