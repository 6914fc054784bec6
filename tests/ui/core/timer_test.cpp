// Timers on the fake clock.
#include <gtest/gtest.h>

#include "tests/ui/core/UiFixture.h"
#include "ui/core/ZTimer.h"

namespace ui::test {
namespace {

// Counts each tick and, when asked, frees one form and deletes one timer from inside the tick.
// Each pointer is cleared so that each of these happens only once.
struct Counter {
    int Ticks = 0;
    ZTimer* FreeOnTick = nullptr;
    XForm* FormToFree = nullptr;
    void Tick(XObject*) {
        ++Ticks;
        if (FormToFree != nullptr) {
            FormToFree->Free();
            FormToFree = nullptr;
        }
        if (FreeOnTick != nullptr) {
            delete FreeOnTick;
            FreeOnTick = nullptr;
        }
    }
};

using TimerTest = UiTest;

// With a 400 ms interval, 1000 ms gives ticks at 400 and 800, so 2. The 100 ms interval restarts
// the period, so 300 ms adds 3 more for 5. Once disabled, the timer adds nothing.
TEST_F(TimerTest, TicksEveryIntervalWhileEnabled) {
    StartRunning();
    Counter counter;
    ZTimer timer;
    timer.SetOnTimer(NotifyEvent::Bind<&Counter::Tick>(&counter));
    timer.SetInterval(400);
    timer.SetEnabled(true);
    const std::uintptr_t id = timer.TimerId;
    timer.SetEnabled(true);
    EXPECT_EQ(timer.TimerId, id) << "one platform timer";
    os::testing::AdvanceTime(1000);
    EXPECT_EQ(counter.Ticks, 2);
    timer.SetInterval(100);  // restarts with the new period
    os::testing::AdvanceTime(300);
    EXPECT_EQ(counter.Ticks, 5);
    timer.SetEnabled(false);
    os::testing::AdvanceTime(1000);
    EXPECT_EQ(counter.Ticks, 5);
    timer.SetInterval(50);
    EXPECT_FALSE(timer.Enabled) << "a stopped timer stays stopped";
}

// Without StartRunning, the tick due at 100 ms is not delivered. Instead the timer turns itself
// off and drops its platform id.
TEST_F(TimerTest, ATickOutsideTheLoopStopsTheTimer) {
    Counter counter;
    ZTimer timer;
    timer.SetOnTimer(NotifyEvent::Bind<&Counter::Tick>(&counter));
    timer.SetInterval(100);
    timer.SetEnabled(true);
    os::testing::AdvanceTime(150);
    EXPECT_EQ(counter.Ticks, 0);
    EXPECT_FALSE(timer.Enabled);
    EXPECT_EQ(timer.TimerId, 0u);
}

// The empty timer stays enabled. The self-freeing timer would tick three times in 350 ms but stops
// after the first tick, which also frees the form.
TEST_F(TimerTest, AnEmptyTimerTicksAndAFreedOneStops) {
    StartRunning();
    {
        ZTimer empty;
        empty.SetInterval(100);
        empty.SetEnabled(true);
        os::testing::AdvanceTime(250);  // ticks without an event: nothing happens
        EXPECT_TRUE(empty.Enabled);
    }
    os::testing::AdvanceTime(250);  // the destroyed timer's platform timer is gone
    Counter counter;
    auto* self = new ZTimer();
    counter.FreeOnTick = self;
    counter.FormToFree = MakeForm();
    ZWatch formAlive(counter.FormToFree);
    self->SetOnTimer(NotifyEvent::Bind<&Counter::Tick>(&counter));
    self->SetInterval(100);
    self->SetEnabled(true);
    os::testing::AdvanceTime(350);
    EXPECT_EQ(counter.Ticks, 1) << "a timer that frees itself and a form in its tick never ticks again";
    EXPECT_FALSE(formAlive.Alive());
}

}  // namespace
}  // namespace ui::test
