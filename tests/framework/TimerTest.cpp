/*
 * Checks timers against a manual clock that moves only in Advance, so firing times can be compared
 * to the millisecond. SetMode arms a timer for the current time plus its period; Advance then goes
 * from one due time to the next and runs each action with the clock standing at that moment.
 * Timers built by Make write to the fixture's shared log, which therefore shows both order and
 * time. The last test runs the same timers on the Qt event loop, where only order and counts are
 * certain.
 */
#include "framework/EventLoopClock.h"
#include "framework/ManualClock.h"
#include "framework/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct Fired {
    QString name;
    qint64 at;
    bool operator==(const Fired&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fired. A
// failure then prints "a@200" instead of raw bytes.
void PrintTo(const Fired& fired, std::ostream* out)
{
    *out << fired.name.toStdString() << "@" << fired.at;
}

class TimerTest : public ::testing::Test {
protected:
    // A timer on the test clock that records its firings.
    std::unique_ptr<Timer> Make(const QString& name, int mode, int period)
    {
        auto timer = std::make_unique<Timer>(clock);
        // The name is captured by value because the action outlives this call. The log and clock
        // are reached through the fixture, so the timer must not fire after the fixture is gone.
        timer->Action = [this, name](Timer&) { log.push_back({ name, clock.NowMs() }); };
        timer->SetPeriod(period);
        // Set last, because this is what starts the countdown; the period is then already in
        // place.
        timer->SetMode(mode);
        return timer;
    }

    ManualClock clock;
    std::vector<Fired> log;
};

TEST_F(TimerTest, ModesAndPeriods)
{
    struct Case {
        const char* what;
        int mode;
        int period;
        qint64 advance;
        std::vector<qint64> firings;
        int modeAfter;
    };
    // A due time equal to the end of the advance still fires, as 1000 does in the repeat case,
    // while 99 of 100 ms leaves the single shot armed in mode 1. A repeat of 0 is held to one
    // firing per millisecond, as otherwise time could never move past it. The unknown mode 7 reads
    // back as 0.
    const Case cases[] = {
        { "off never fires", 0, 100, 1000, {}, 0 },
        { "single shot fires once", 1, 100, 1000, { 100 }, 0 },
        { "single shot not yet due", 1, 100, 99, {}, 1 },
        { "repeat fires every period", 2, 250, 1000, { 250, 500, 750, 1000 }, 2 },
        { "zero single shot fires on the next advance", 1, 0, 0, { 0 }, 0 },
        { "zero repeat runs every millisecond", 2, 0, 3, { 1, 2, 3 }, 2 },
        { "unknown mode is off", 7, 100, 1000, {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own clock, so its firing times count from 0.
        ManualClock local;
        std::vector<qint64> firings;
        Timer timer(local);
        timer.Action = [&](Timer& t) {
            firings.push_back(local.NowMs());
            // A single shot must be off and disarmed before its action runs, not after, or a
            // re-arm made inside the action would be lost.
            if (t.Mode() == Timer::ModeOff) {
                EXPECT_FALSE(t.Armed());
            }
        };
        timer.SetPeriod(c.period);
        timer.SetMode(c.mode);
        local.Advance(c.advance);
        EXPECT_EQ(firings, c.firings);
        EXPECT_EQ(timer.Mode(), c.modeAfter);
    }
}

TEST_F(TimerTest, SingleShotReadsOffInsideItsActionAndMayRearm)
{
    Timer timer(clock);
    std::vector<int> modesSeen;
    int rearms = 2;
    timer.Action = [&](Timer& t) {
        modesSeen.push_back(t.Mode());
        // The counter goes 2, 1, 0, so the first two shots re-arm and the third does not. Each
        // re-arm counts from the current firing, which gives 100, 200 and 300 within one Advance.
        if (rearms-- > 0)
            t.SetMode(Timer::ModeSingle);
        log.push_back({ "shot", clock.NowMs() });
    };
    timer.SetPeriod(100);
    timer.SetMode(Timer::ModeSingle);
    clock.Advance(1000);
    EXPECT_EQ(modesSeen, (std::vector<int> { 0, 0, 0 }));
    EXPECT_EQ(log, (std::vector<Fired> { { "shot", 100 }, { "shot", 200 }, { "shot", 300 } }));
    EXPECT_EQ(timer.Mode(), 0);
}

TEST_F(TimerTest, SettingModeOrPeriodRestartsTheCountdown)
{
    // Armed at 0, so without the restart below it would fire at 100.
    auto timer = Make("t", Timer::ModeMultiple, 100);
    clock.Advance(60);
    timer->SetMode(Timer::ModeMultiple);   // same mode again: restart at 60
    clock.Advance(60);                     // 120: not yet
    EXPECT_TRUE(log.empty());
    clock.Advance(40);                     // 160
    EXPECT_EQ(log, (std::vector<Fired> { { "t", 160 } }));

    clock.Advance(50);                     // 210
    // The next firing was due at 260; the restart moves it to 210 + 300 = 510.
    timer->SetPeriod(300);                 // restart at 210 with the new period
    clock.Advance(299);
    EXPECT_EQ(log.size(), 1u);
    clock.Advance(1);
    EXPECT_EQ(log.back(), (Fired { "t", 510 }));

    // Period set while off only stores it.
    timer->SetMode(Timer::ModeOff);
    timer->SetPeriod(10);
    // Moves the clock from 510 to 610, ten times the stored period, without a firing.
    clock.Advance(100);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(timer->Armed());

    // Reset restarts a running countdown.
    timer->SetMode(Timer::ModeSingle);     // due 620
    clock.Advance(5);
    timer->Reset();                        // due 625
    // Stands at 624, past the old due time of 620 and one short of the new one.
    clock.Advance(9);
    EXPECT_EQ(log.size(), 2u);
    clock.Advance(1);
    EXPECT_EQ(log.back(), (Fired { "t", 625 }));
}

TEST_F(TimerTest, TimersFireInTimeOrderAndEqualTimesInArmingOrder)
{
    auto slow = Make("slow", Timer::ModeMultiple, 300);
    auto b = Make("b", Timer::ModeSingle, 200);
    auto a = Make("a", Timer::ModeSingle, 200);
    auto fast = Make("fast", Timer::ModeMultiple, 100);
    b->SetMode(Timer::ModeSingle);   // re-armed last: now after a at 200
    clock.Advance(600);
    // At 200, a and b were armed at time 0, but fast was armed again only at 100, so it comes
    // last. The same rule puts slow before fast at 300 (armed at 0 against 200) and at 600 (armed
    // at 300 against 500).
    const std::vector<Fired> expected {
        { "fast", 100 }, { "a", 200 }, { "b", 200 }, { "fast", 200 },
        { "slow", 300 }, { "fast", 300 }, { "fast", 400 }, { "fast", 500 },
        { "slow", 600 }, { "fast", 600 },
    };
    EXPECT_EQ(log, expected);
}

TEST_F(TimerTest, HandlersArmOtherTimersWithinTheSameAdvance)
{
    auto second = Make("second", Timer::ModeOff, 50);
    Timer first(clock);
    first.Action = [&](Timer&) {
        log.push_back({ "first", clock.NowMs() });
        // Runs with the clock at 100, so second is due at 150, still inside this Advance. Were the
        // clock moved to its end first, second would be due at 200 and not fire.
        second->SetMode(Timer::ModeSingle);
    };
    first.SetPeriod(100);
    first.SetMode(Timer::ModeSingle);
    clock.Advance(150);
    EXPECT_EQ(log, (std::vector<Fired> { { "first", 100 }, { "second", 150 } }));
}

TEST_F(TimerTest, DeletingTimersInsideActionsIsSafe)
{
    auto self = std::make_unique<Timer>(clock);
    int selfRuns = 0;
    // The closure owns the shared int, so reading it after the reset shows whether the closure
    // outlives its timer.
    self->Action = [&, captured = std::make_shared<int>(7)](Timer&) {
        ++selfRuns;
        self.reset();                 // deletes the timer running this action
        EXPECT_EQ(*captured, 7);      // the action's own state is still alive
    };
    self->SetPeriod(10);
    self->SetMode(Timer::ModeMultiple);

    auto victim = Make("victim", Timer::ModeSingle, 20);
    Timer killer(clock);
    // Fires at 15, before the victim's due time of 20, so the victim must leave the clock's queue
    // when it is deleted.
    killer.Action = [&](Timer&) { victim.reset(); };
    killer.SetPeriod(15);
    killer.SetMode(Timer::ModeSingle);

    clock.Advance(100);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_TRUE(log.empty());
    // The two deleted timers are gone from the clock, and the killer was a single shot that has
    // fired.
    EXPECT_EQ(clock.ArmedCount(), 0);
}

TEST_F(TimerTest, ThrowingActionPropagatesFromAdvanceAndLeavesTheClockUsable)
{
    Timer bad(clock);
    bad.Action = [](Timer&) { throw std::runtime_error("boom"); };
    bad.SetPeriod(100);
    bad.SetMode(Timer::ModeMultiple);
    auto good = Make("good", Timer::ModeMultiple, 150);

    EXPECT_THROW(clock.Advance(1000), std::runtime_error);
    // The clock stays at the moment of the throw instead of jumping to 1000.
    EXPECT_EQ(clock.NowMs(), 100);
    EXPECT_EQ(bad.Mode(), Timer::ModeMultiple);
    // The mode is still repeating after the throw, so the timer is turned off to keep it from
    // throwing in the next Advance.
    bad.SetMode(Timer::ModeOff);
    // Runs from 100 to 300. The good timer kept its countdown from time 0 and fires at 150 and
    // 300.
    clock.Advance(200);
    EXPECT_EQ(log, (std::vector<Fired> { { "good", 150 }, { "good", 300 } }));
}

TEST_F(TimerTest, StepListenersSeeTheAdvanceCutAtEveryDueTimer)
{
    std::vector<std::pair<qint64, qint64>> steps;
    std::vector<QString> events;
    const int id = clock.AddStepListener([&](qint64 from, qint64 to) {
        steps.push_back({ from, to });
        events.push_back(QStringLiteral("step %1-%2").arg(from).arg(to));
        // A listener hears of a segment before the clock moves over it, and before the timers due
        // at its end run.
        EXPECT_EQ(clock.NowMs(), from);
    });
    auto a = Make("a", Timer::ModeMultiple, 40);
    auto b = Make("b", Timer::ModeSingle, 40);   // same time as a: no zero-length segment
    // Replaces the action set by Make, so steps and firings land in one list and their order can
    // be compared.
    a->Action = [&](Timer&) { events.push_back(QStringLiteral("a %1").arg(clock.NowMs())); };
    b->Action = [&](Timer&) { events.push_back(QStringLiteral("b %1").arg(clock.NowMs())); };

    clock.Advance(100);
    EXPECT_EQ(steps, (std::vector<std::pair<qint64, qint64>> { { 0, 40 }, { 40, 80 }, { 80, 100 } }));
    EXPECT_EQ(events, (std::vector<QString> { "step 0-40", "a 40", "b 40", "step 40-80", "a 80",
                                              "step 80-100" }));

    steps.clear();
    // An advance of nothing has no segment to report.
    clock.Advance(0);
    EXPECT_TRUE(steps.empty());

    clock.RemoveStepListener(id);
    clock.Advance(100);
    EXPECT_TRUE(steps.empty());
}

TEST_F(TimerTest, ClockScopeAndClockLifetime)
{
    Clock* before = &Clock::Current();
    {
        ManualClock scoped(1000);
        // Declared after the clock and before the timer: at the end of the block the timer goes
        // first, then the scope restores the old clock, and the scoped clock dies last.
        ClockScope scope(scoped);
        EXPECT_EQ(&Clock::Current(), &scoped);
        Timer bound;   // binds to the current clock
        EXPECT_EQ(bound.BoundClock(), &scoped);
        int fired = 0;
        bound.Action = [&](Timer&) { ++fired; };
        bound.SetMode(Timer::ModeSingle);
        scoped.Advance(1000);
        EXPECT_EQ(fired, 1);
    }
    EXPECT_EQ(&Clock::Current(), before);

    // A timer outliving its clock stays silent and can still be destroyed.
    auto orphan = std::make_unique<ManualClock>();
    Timer timer(*orphan);
    timer.SetMode(Timer::ModeMultiple);
    // The dying clock must clear the timer's pointer to it, or the calls below would reach freed
    // memory.
    orphan.reset();
    EXPECT_EQ(timer.BoundClock(), nullptr);
    timer.SetMode(Timer::ModeSingle);
    EXPECT_FALSE(timer.Armed());
}

// The program's clock on the real Qt event loop: ordering and exception containment.
TEST(EventLoopClockTest, FiresInOrderAndSurvivesThrowingActions)
{
    EventLoopClock clock;
    std::vector<QString> order;
    Timer thrower(clock);
    thrower.Action = [&](Timer&) {
        order.push_back("throw");
        // The exception has to be stopped inside the clock; if it came out of processEvents, it
        // would end this test.
        throw std::runtime_error("ignored");
    };
    thrower.SetPeriod(1);
    thrower.SetMode(Timer::ModeSingle);
    Timer later(clock);
    later.Action = [&](Timer&) { order.push_back("later"); };
    later.SetPeriod(5);
    later.SetMode(Timer::ModeSingle);
    Timer zero(clock);
    int zeroRuns = 0;
    zero.Action = [&](Timer& t) {
        // Runs one and two re-arm and the third does not, so the loop below waits for exactly
        // three.
        if (++zeroRuns < 3)
            t.SetMode(Timer::ModeSingle);   // re-arms at once: must not starve the loop
    };
    zero.SetPeriod(0);
    zero.SetMode(Timer::ModeSingle);

    QElapsedTimer guard;
    guard.start();
    // Ends as soon as everything expected has happened; the five seconds only keep a failure from
    // hanging the run.
    while ((order.size() < 2 || zeroRuns < 3) && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_EQ(order, (std::vector<QString> { "throw", "later" }));
    EXPECT_EQ(zeroRuns, 3);
    EXPECT_EQ(clock.ArmedCount(), 0);
}

} // namespace
