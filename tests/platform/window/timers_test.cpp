// Timers on the fake clock.
#include "tests/platform/window/WindowFixture.h"

namespace os::test {
namespace {

using Timers = WindowTest;

// Tick fills this, and the test clears it first, since a global keeps its values between tests.
std::vector<std::uint32_t> g_ticks;  // the times the procedure was called with

// Tick checks that it is called only with WM_TIMER and the id 0xABCD set by the test, then records
// the time it was given.
void Tick(Hwnd, std::uint32_t message, std::uintptr_t id, std::uint32_t time) {
    EXPECT_EQ(message, WM_TIMER);
    EXPECT_EQ(id, 0xABCDu);
    g_ticks.push_back(time);
}

TEST_F(Timers, TicksOncePerPeriodAsTheClockAdvances) {
    const Hwnd w = Make();
    const std::uint32_t start = os::testing::Clock().NowMs();
    // With a window given, SetTimer returns the caller's id.
    ASSERT_EQ(SetTimer(w, 5, 400, nullptr), 5u);
    os::testing::AdvanceTime(399);
    EXPECT_TRUE(Numbers(w, {WM_TIMER}).empty());
    os::testing::AdvanceTime(1);
    EXPECT_EQ(Numbers(w, {WM_TIMER}).size(), 1u);
    // Period 400: the ticks at 800, 1200 and 1600 join the one at 400, four in all.
    os::testing::AdvanceTime(1200);
    EXPECT_EQ(Numbers(w, {WM_TIMER}).size(), 4u);
    EXPECT_EQ(os::testing::Clock().NowMs(), start + 1600);
    for (const Received& r : Of(w)) {
        if (r.message == WM_TIMER) {
            // wParam carries the timer's id.
            EXPECT_EQ(r.wParam, 5);
        }
    }

    // Restarting with a new period counts from now.
    os::testing::AdvanceTime(100);
    // Setting id 5 again replaces its schedule: from 1700 the next tick is due at 2300, and
    // nothing comes at 2000, where the old 400 period would have ticked.
    ASSERT_EQ(SetTimer(w, 5, 600, nullptr), 5u);
    Forget();
    os::testing::AdvanceTime(599);
    EXPECT_TRUE(Numbers(w, {WM_TIMER}).empty());
    os::testing::AdvanceTime(1);
    EXPECT_EQ(Numbers(w, {WM_TIMER}).size(), 1u);

    // KillTimer succeeds once; a second call on the dead id fails, and 5000 ms then bring no
    // ticks.
    EXPECT_TRUE(KillTimer(w, 5));
    EXPECT_FALSE(KillTimer(w, 5));
    Forget();
    os::testing::AdvanceTime(5000);
    EXPECT_TRUE(Numbers(w, {WM_TIMER}).empty());
}

TEST_F(Timers, ALateQueueGetsOneTickNotABacklog) {
    const Hwnd w = Make();
    os::testing::RunUntilIdle();
    SetTimer(w, 1, 100, nullptr);
    // Clock().Advance only moves the clock, so the timer falls ten periods behind before
    // RunUntilIdle delivers anything.
    os::testing::Clock().Advance(1000);  // nobody looked for ten periods
    os::testing::RunUntilIdle();
    EXPECT_EQ(Numbers(w, {WM_TIMER}).size(), 1u);
    // The next tick is due a full period after the delivered one: none at 99 ms, one at 100.
    os::testing::AdvanceTime(99);
    EXPECT_EQ(Numbers(w, {WM_TIMER}).size(), 1u);
    os::testing::AdvanceTime(1);
    EXPECT_EQ(Numbers(w, {WM_TIMER}).size(), 2u);
}

TEST_F(Timers, ProcedureTimersAreCalledByDispatchWithTheClocksTime) {
    const Hwnd w = Make();
    g_ticks.clear();
    ASSERT_EQ(SetTimer(w, 0xABCD, 250, &Tick), 0xABCDu);
    const std::uint32_t start = os::testing::Clock().NowMs();
    os::testing::AdvanceTime(500);
    // The procedure is given the due times, start + 250 and start + 500.
    EXPECT_EQ(g_ticks, (std::vector<std::uint32_t>{start + 250, start + 500}));
    EXPECT_TRUE(Numbers(w, {WM_TIMER}).empty());  // the procedure, not the window, got them

    // A timer killed between taking its message and dispatching it stays silent.
    os::testing::Clock().Advance(250);
    // Clock().Advance makes a third tick due without delivering it, so PeekMessage can take it
    // before it is dispatched.
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, Hwnd{}, 0, 0, PM_REMOVE));
    ASSERT_EQ(m.message, WM_TIMER);
    KillTimer(w, 0xABCD);
    DispatchMessage(&m);
    // The count stays at 2, so dispatch does not call the procedure of a timer killed in between.
    EXPECT_EQ(g_ticks.size(), 2u);
}

TEST_F(Timers, RefusedWithoutAWindowOrAnId) {
    const Hwnd w = Make();
    // SetTimer returns 0 both for a handle with no window and for id 0.
    EXPECT_EQ(SetTimer(Hwnd{777}, 1, 100, nullptr), 0u);
    EXPECT_EQ(SetTimer(w, 0, 100, nullptr), 0u);
    // Destroying the window stops its timers.
    SetTimer(w, 2, 100, nullptr);
    DestroyWindow(w);
    Forget();
    os::testing::AdvanceTime(1000);
    EXPECT_TRUE(Of(Hwnd{}).empty());
}

}  // namespace
}  // namespace os::test
