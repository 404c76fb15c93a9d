#include "framework/BackgroundWork.h"

#include "framework/Clock.h"
#include "framework/ManualClock.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <condition_variable>
#include <deque>
#include <malloc.h>
#include <mutex>
#include <thread>

namespace {

struct Piece {
    std::function<void()> work;
    std::function<void()> done;
    bool manual { false }; // handed over by ManualClock::Advance, not by the event loop
};

// Lives on the main thread, a child of the application object: completions are posted to it.
// The worker posts only while it exists (both hold the worker's lock), so nothing is posted
// to an application that is going away.
class Receiver : public QObject {
public:
    Receiver(std::mutex& mutex, Receiver*& slot)
        : QObject(QCoreApplication::instance())
        , m_mutex(mutex)
        , m_slot(slot)
    {
    }
    ~Receiver() override
    {
        std::lock_guard lock(m_mutex);
        m_slot = nullptr;
    }

private:
    std::mutex& m_mutex;
    Receiver*& m_slot;
};

class Worker {
public:
    ~Worker()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_queue.clear(); // the program ends: what has not started never will
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        // Completions not handed over are dropped here, off every clock.
    }

    void Add(Piece piece)
    {
        if (!piece.manual && QCoreApplication::instance()) {
            std::lock_guard lock(m_mutex);
            if (!m_receiver)
                m_receiver = new Receiver(m_mutex, m_receiver);
        }
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            m_queue.push_back(std::move(piece));
            ++m_pending;
            if (!m_thread.joinable())
                m_thread = std::thread([this] { Loop(); });
        }
        m_wake.notify_all();
    }

    void Finish()
    {
        std::deque<Piece> ready;
        {
            std::unique_lock lock(m_mutex);
            m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
            ready = TakeDone(true);
        }
        Hand(ready);
    }

    // From the event loop: the completions of pieces started on it.
    void Deliver()
    {
        std::deque<Piece> ready;
        {
            std::lock_guard lock(m_mutex);
            ready = TakeDone(false);
        }
        Hand(ready);
    }

    // Under the lock: the finished pieces handed over one way (by the manual clock or by the
    // event loop), taken out of the finished list.
    std::deque<Piece> TakeDone(bool manual)
    {
        std::deque<Piece> ready;
        for (auto it = m_done.begin(); it != m_done.end();) {
            if (it->manual == manual) {
                ready.push_back(std::move(*it));
                it = m_done.erase(it);
            } else {
                ++it;
            }
        }
        m_pending -= static_cast<int>(ready.size());
        return ready;
    }

    int Pending()
    {
        std::lock_guard lock(m_mutex);
        return m_pending;
    }

private:
    static void Hand(std::deque<Piece>& ready)
    {
        for (Piece& piece : ready) {
            if (piece.done)
                piece.done();
        }
    }

    void Loop()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            Piece piece = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
            lock.unlock();
            if (piece.work)
                piece.work();
            piece.work = nullptr; // what it held goes with it, here
            // A decode frees hundreds of MB, some of it in this thread's own heap, which the
            // allocator would otherwise keep.
            ::malloc_trim(0);
            const bool manual = piece.manual;
            lock.lock();
            m_busy = false;
            m_done.push_back(std::move(piece));
            if (!manual && m_receiver)
                QMetaObject::invokeMethod(m_receiver, [this] { Deliver(); }, Qt::QueuedConnection);
            m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Piece> m_queue;
    std::deque<Piece> m_done;
    bool m_busy { false };
    bool m_stopping { false };
    int m_pending { 0 };
    Receiver* m_receiver { nullptr }; // the application's child; it clears this as it goes
    std::thread m_thread;
};

Worker& TheWorker()
{
    static Worker worker;
    return worker;
}

} // namespace

namespace BackgroundWork {

void Run(std::function<void()> work, std::function<void()> done)
{
    Piece piece;
    piece.work = std::move(work);
    piece.done = std::move(done);
    piece.manual = dynamic_cast<ManualClock*>(&Clock::Current()) != nullptr;
    TheWorker().Add(std::move(piece));
}

void Finish()
{
    TheWorker().Finish();
}

int Pending()
{
    return TheWorker().Pending();
}

} // namespace BackgroundWork
