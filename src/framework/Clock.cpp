/*
 * Keeps armed timers in a set sorted by due time and then arming order, and fires them one at a
 * time through FireNextDue. A timer remembers the due time and sequence of its queue entry, which
 * is how Cancel finds it again; a negative sequence means it isn't queued. QueueChanged tells the
 * subclass when the earliest entry may be a different one.
 */
#include "framework/Clock.h"

#include "framework/EventLoopClock.h"
#include "framework/Timer.h"

namespace {

Clock* g_current = nullptr;

Clock& DefaultClock()
{
    // Made on first use and kept for the whole run: its QTimer must not be destroyed after
    // the application object is gone.
    static EventLoopClock* clock = new EventLoopClock;
    return *clock;
}

} // namespace

Clock::Clock() = default;

Clock::~Clock()
{
    if (g_current == this)
        g_current = nullptr;
    for (Timer* timer : m_timers)
        timer->ClockGone();
    m_timers.clear();
    m_queue.clear();
}

Clock& Clock::Current()
{
    return g_current ? *g_current : DefaultClock();
}

void Clock::SetCurrent(Clock* clock)
{
    g_current = clock;
}

qint64 Clock::NextDueMs() const
{
    return m_queue.empty() ? -1 : m_queue.begin()->due;
}

void Clock::Attach(Timer& timer)
{
    m_timers.insert(&timer);
}

void Clock::Detach(Timer& timer)
{
    Cancel(timer);
    m_timers.erase(&timer);
}

void Clock::Schedule(Timer& timer, qint64 dueMs)
{
    // A timer is in the queue at most once: drop its old entry first.
    Cancel(timer);
    const Entry entry { dueMs, m_sequence++, &timer };
    m_queue.insert(entry);
    timer.m_queuedDue = entry.due;
    timer.m_queuedSequence = entry.sequence;
    if (m_queue.begin()->timer == &timer)
        QueueChanged();
}

void Clock::Cancel(Timer& timer)
{
    if (timer.m_queuedSequence < 0)
        return;
    auto it = m_queue.find(Entry { timer.m_queuedDue, timer.m_queuedSequence, &timer });
    timer.m_queuedSequence = -1;
    if (it == m_queue.end())
        return;
    const bool wasFirst = it == m_queue.begin();
    m_queue.erase(it);
    if (wasFirst)
        QueueChanged();
}

qint64 Clock::NextRepeatDue(qint64 firedDueMs, qint64 periodMs) const
{
    return firedDueMs + periodMs;
}

bool Clock::FireNextDue(qint64 upToMs, std::int64_t maxSequence)
{
    if (m_queue.empty())
        return false;
    auto first = m_queue.begin();
    if (first->due > upToMs)
        return false;
    Entry entry = *first;
    // Example: with maxSequence 5 and upToMs 20, the entry with due 10 and sequence 6 is passed
    // over, and the one with due 12 and sequence 3 fires instead. Without the limit, a timer
    // rearmed as due at once could keep a dispatch going forever.
    if (maxSequence >= 0 && entry.sequence >= maxSequence) {
        // Armed during this dispatch: look for an older entry that is also due.
        auto it = std::next(first);
        while (it != m_queue.end() && it->due <= upToMs && it->sequence >= maxSequence)
            ++it;
        if (it == m_queue.end() || it->due > upToMs)
            return false;
        entry = *it;
        m_queue.erase(it);
    } else {
        m_queue.erase(first);
    }
    // The timer is out of the queue and marked so before Fire, so its Action can arm it again
    // without the new entry being lost.
    entry.timer->m_queuedSequence = -1;
    QueueChanged();
    entry.timer->Fire(entry.due);
    return true;
}

ClockScope::ClockScope(Clock& clock)
    : m_previous(g_current)
{
    Clock::SetCurrent(&clock);
}

ClockScope::~ClockScope()
{
    Clock::SetCurrent(m_previous);
}

qint64 Ticks()
{
    // Integer division rounds down: 16 ms give 0 ticks and 17 ms give 1.
    return Clock::Current().NowMs() * 60 / 1000;
}

qint64 Microseconds()
{
    return Clock::Current().NowMs() * 1000;
}
