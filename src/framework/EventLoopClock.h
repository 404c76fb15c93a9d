#pragma once

#include "framework/Clock.h"

#include <QElapsedTimer>

#include <memory>

class QTimer;

// The program's clock: monotonic time since it was made, and one precise QTimer on the Qt
// event loop that wakes for the earliest armed timer. Timers keep firing in nested event loops
// (modal dialogs). A repeating timer that fell behind skips the missed periods rather than
// firing in a burst. An exception thrown by a timer's Action is caught and reported on stderr,
// and the other timers go on.
class EventLoopClock : public Clock {
public:
    EventLoopClock();
    ~EventLoopClock() override;

    qint64 NowMs() const override;

protected:
    qint64 NextRepeatDue(qint64 firedDueMs, qint64 periodMs) const override;
    void QueueChanged() override;

private:
    void Wake();

    QElapsedTimer m_elapsed;
    std::unique_ptr<QTimer> m_wake;
    qint64 m_wakeDue { -1 };
};
