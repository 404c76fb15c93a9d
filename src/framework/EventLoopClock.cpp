#include "framework/EventLoopClock.h"

#include <QTimer>

#include <algorithm>
#include <exception>

EventLoopClock::EventLoopClock()
{
    m_elapsed.start();
}

EventLoopClock::~EventLoopClock() = default;

qint64 EventLoopClock::NowMs() const
{
    return m_elapsed.elapsed();
}

qint64 EventLoopClock::NextRepeatDue(qint64 firedDueMs, qint64 periodMs) const
{
    const qint64 next = firedDueMs + periodMs;
    const qint64 now = NowMs();
    // Fell behind: skip the missed periods instead of firing them in a burst.
    return next > now ? next : now + periodMs;
}

void EventLoopClock::QueueChanged()
{
    const qint64 due = NextDueMs();
    if (due < 0) {
        if (m_wake)
            m_wake->stop();
        m_wakeDue = -1;
        return;
    }
    if (!m_wake) {
        m_wake = std::make_unique<QTimer>();
        m_wake->setSingleShot(true);
        m_wake->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_wake.get(), &QTimer::timeout, [this] { Wake(); });
    }
    if (m_wake->isActive() && due == m_wakeDue)
        return;
    m_wakeDue = due;
    m_wake->start(static_cast<int>(std::clamp<qint64>(due - NowMs(), 0, 24LL * 3600 * 1000)));
}

void EventLoopClock::Wake()
{
    // Fire what is due now, but not timers armed during this dispatch (a zero period would
    // otherwise never give the event loop back). A timer's Action may run a nested event
    // loop, which re-enters here: every step re-reads the queue, so that is safe.
    const std::int64_t limit = NextSequence();
    m_wakeDue = -1;
    for (;;) {
        bool fired = false;
        try {
            fired = FireNextDue(NowMs(), limit);
        } catch (const std::exception& error) {
            qWarning("ORVEL: timer action failed: %s", error.what());
            fired = true;
        } catch (...) {
            qWarning("ORVEL: timer action failed");
            fired = true;
        }
        if (!fired)
            break;
    }
    QueueChanged();
}
