#include "framework/ManualClock.h"

#include "framework/BackgroundWork.h"

#include <algorithm>
#include <vector>

ManualClock::ManualClock(qint64 startMs)
    : m_now(startMs)
{
}

ManualClock::~ManualClock() = default;

void ManualClock::Advance(qint64 ms)
{
    AdvanceTo(NowMs() + std::max<qint64>(ms, 0));
}

void ManualClock::AdvanceTo(qint64 absoluteMs)
{
    // Work started on the worker thread is done and handed over first, every time, so that
    // when its results arrive never depends on the worker's speed.
    BackgroundWork::Finish();
    const qint64 target = std::max(absoluteMs, NowMs());
    for (;;) {
        const qint64 due = NextDueMs();
        if (due < 0 || due > target)
            break;
        if (due > NowMs()) {
            Step(due);
            continue;   // a listener may have armed something; look again
        }
        FireNextDue(NowMs());
    }
    Step(target);
}

void ManualClock::Step(qint64 toMs)
{
    const qint64 from = NowMs();
    if (toMs <= from)
        return;
    if (!m_listeners.empty()) {
        // Listeners may add or remove listeners; call the ones present at the start that are
        // still registered when their turn comes.
        std::vector<int> ids;
        ids.reserve(m_listeners.size());
        for (const auto& [id, listener] : m_listeners)
            ids.push_back(id);
        for (int id : ids) {
            auto it = m_listeners.find(id);
            if (it == m_listeners.end())
                continue;
            const StepListener listener = it->second;
            listener(from, toMs);
        }
    }
    m_now.store(toMs, std::memory_order_release);
}

int ManualClock::AddStepListener(StepListener listener)
{
    const int id = m_nextListenerId++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void ManualClock::RemoveStepListener(int id)
{
    m_listeners.erase(id);
}
