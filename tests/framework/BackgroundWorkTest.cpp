#include "framework/BackgroundWork.h"

#include "framework/ManualClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Pieces run on the worker, one after another in the order given; their completions come back
// on the main thread, in that order: under a ManualClock at its next Advance and not before.
TEST(BackgroundWork, WorkRunsOnTheWorkerAndCompletionsAtTheNextAdvance)
{
    ManualClock clock;
    ClockScope scope(clock);
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> worked;
    std::vector<int> done;
    std::atomic<bool> offMain { true };
    const int before = BackgroundWork::Pending();
    for (int i = 1; i <= 3; ++i) {
        BackgroundWork::Run(
            [&, i] {
                offMain = offMain && std::this_thread::get_id() != main;
                worked.push_back(i); // one piece at a time: no lock needed
            },
            [&, i] {
                EXPECT_EQ(std::this_thread::get_id(), main);
                done.push_back(i);
            });
    }
    EXPECT_EQ(BackgroundWork::Pending(), before + 3);
    QCoreApplication::processEvents(); // the event loop hands nothing over under a ManualClock
    EXPECT_TRUE(done.empty());
    clock.Advance(0);
    EXPECT_TRUE(offMain);
    EXPECT_EQ(worked, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(done, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(BackgroundWork::Pending(), before);
}

// On the event-loop clock (the program's), the completion arrives through the event loop.
TEST(BackgroundWork, OnTheEventLoopCompletionsArriveThroughIt)
{
    const std::thread::id main = std::this_thread::get_id();
    bool done = false;
    BackgroundWork::Run([] {}, [&] {
        EXPECT_EQ(std::this_thread::get_id(), main);
        done = true;
    });
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(done);
}

} // namespace
