// Focus and activation, capture, mouse and key routing, the keyboard state seen
// while a message is handled, double clicks.
#include "tests/platform/window/WindowFixture.h"

namespace os::test {
namespace {

using Input = WindowTest;

// Sets the focus back to a first, so the move to b starts from a known holder; Of(Hwnd{}) is then
// read as one record across both windows and filtered down to the activation and focus messages.
TEST_F(Input, FocusMovesWithKillFocusBeforeSetFocus) {
    const Hwnd a = Make("a");
    const Hwnd b = Make("b");
    ASSERT_EQ(GetFocus(), b);  // shown last, activated last
    SetFocus(a);
    // Clears the record so that only the messages caused by the SetFocus below are counted.
    Forget();

    // SetFocus returns the window that held the focus before the call, here a.
    EXPECT_EQ(SetFocus(b), a);
    std::vector<Received> focus;
    for (const Received& r : Of(Hwnd{})) {
        if (r.message == WM_SETFOCUS || r.message == WM_KILLFOCUS || r.message == WM_ACTIVATE) focus.push_back(r);
    }
    // Exactly four are expected: one WM_ACTIVATE for each window, one WM_KILLFOCUS and one
    // WM_SETFOCUS; any extra focus traffic fails here before the indexed checks below read the
    // entries.
    ASSERT_EQ(focus.size(), 4u);
    // Activation moves first: a loses it, b gains it ...
    EXPECT_EQ(focus[0].window, a);
    EXPECT_EQ(focus[0].message, WM_ACTIVATE);
    // The activation state sits in the low word of wParam, so the mask drops whatever the high
    // word holds.
    EXPECT_EQ(focus[0].wParam & 0xFFFF, WA_INACTIVE);
    EXPECT_EQ(focus[1].window, b);
    EXPECT_EQ(focus[1].message, WM_ACTIVATE);
    EXPECT_EQ(focus[1].wParam & 0xFFFF, WA_ACTIVE);
    // ... then the old focus hears of the new one before the new one of the old.
    EXPECT_EQ(focus[2].window, a);
    EXPECT_EQ(focus[2].message, WM_KILLFOCUS);
    // WM_KILLFOCUS carries in wParam the window that receives the focus, and WM_SETFOCUS below
    // carries the one that lost it.
    EXPECT_EQ(Hwnd{static_cast<std::uintptr_t>(focus[2].wParam)}, b);
    EXPECT_EQ(focus[3].window, b);
    EXPECT_EQ(focus[3].message, WM_SETFOCUS);
    EXPECT_EQ(Hwnd{static_cast<std::uintptr_t>(focus[3].wParam)}, a);
    EXPECT_EQ(GetActiveWindow(), b);

    Forget();
    // When the target already has the focus, SetFocus returns it as the previous holder and sends
    // nothing.
    EXPECT_EQ(SetFocus(b), b);  // already there: no messages
    EXPECT_TRUE(Of(Hwnd{}).empty());
}

TEST_F(Input, DisabledWindowsTakeNeitherFocusNorInput) {
    const Hwnd a = Make("a");
    ASSERT_EQ(GetFocus(), a);
    Forget();
    // EnableWindow returns whether the window was disabled before the call, so false means it had
    // been enabled.
    EXPECT_FALSE(EnableWindow(a, false));
    // Disabling the focused window takes the focus away, leaving GetFocus with a null handle.
    EXPECT_FALSE(GetFocus());
    // The focus is dropped with WM_KILLFOCUS before WM_ENABLE reports the new state.
    EXPECT_EQ(Numbers(a, {WM_KILLFOCUS, WM_ENABLE}), (std::vector<std::uint32_t>{WM_KILLFOCUS, WM_ENABLE}));
    EXPECT_FALSE(SetFocus(a));
    EXPECT_FALSE(IsWindowEnabled(a));

    Forget();
    // A click and a close request from the user both target the disabled window; after the queue
    // runs dry, neither may have reached its procedure.
    os::testing::Click(a, {10, 10});
    os::testing::UserCloses(a);
    os::testing::RunUntilIdle();
    EXPECT_TRUE(Numbers(a, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_CLOSE}).empty());
    // True this time, because the window was disabled until this call.
    EXPECT_TRUE(EnableWindow(a, true));
    EXPECT_TRUE(IsWindowEnabled(a));
}

TEST_F(Input, ClickActivatesAndFocusesAnInactiveWindow) {
    // The two frames do not overlap, so the click at a's client point lands on a alone.
    const Hwnd a = Make("a", kFrameStyle | WS_VISIBLE, {0, 0, 200, 200});
    const Hwnd b = Make("b", kFrameStyle | WS_VISIBLE, {300, 0, 500, 200});
    ASSERT_EQ(GetActiveWindow(), b);
    os::testing::Click(a, {10, 10});
    os::testing::RunUntilIdle();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    // The backend hears of the new focus too, not only the state that GetFocus reads.
    EXPECT_EQ(os::testing::Backend().Focused(), a);
}

TEST_F(Input, CaptureRoutesMouseOutsideTheWindowInItsClientCoordinates) {
    const Hwnd a = Make("a", kFrameStyle | WS_VISIBLE, {100, 100, 300, 300});
    const Hwnd b = Make("b", kFrameStyle | WS_VISIBLE, {400, 100, 600, 300});
    os::testing::RunUntilIdle();
    POINT origin{0, 0};
    ClientToScreen(a, &origin);
    // The client origin lies at (104, 124), 4 and 24 pixels inside the window's corner at (100,
    // 100); every expected coordinate below subtracts these two offsets.
    EXPECT_EQ(origin.x, 104);
    EXPECT_EQ(origin.y, 124);

    // SetCapture returns the window that held the capture before; none did, so the result is a
    // null handle.
    EXPECT_FALSE(SetCapture(a));
    EXPECT_EQ(GetCapture(), a);
    Forget();
    // Both events happen outside a's rectangle, yet the capture still sends them to a.
    os::testing::MouseMoveOnScreen({50, 60});    // over no window at all
    os::testing::MouseUpOnScreen({450, 150});   // over b
    os::testing::RunUntilIdle();
    const auto got = Of(a);
    ASSERT_EQ(got.size(), 2u);  // no WM_SETCURSOR while captured
    EXPECT_EQ(got[0].message, WM_MOUSEMOVE);
    // Client coordinates outside the window are negative, so lParam is read as two signed halves:
    // 50 - 104 = -54 and 60 - 124 = -64.
    EXPECT_EQ(LowSigned(got[0].lParam), 50 - 104);
    EXPECT_EQ(HighSigned(got[0].lParam), 60 - 124);
    EXPECT_EQ(got[1].message, WM_LBUTTONUP);
    EXPECT_EQ(LowSigned(got[1].lParam), 450 - 104);
    // b gets nothing, even though the button went up over it.
    EXPECT_TRUE(Of(b).empty());

    // Moving the capture to b tells a with WM_CAPTURECHANGED; releasing it afterwards tells b the
    // same way.
    SetCapture(b);
    EXPECT_EQ(Numbers(a, {WM_CAPTURECHANGED}).size(), 1u);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_FALSE(GetCapture());
    EXPECT_EQ(Numbers(b, {WM_CAPTURECHANGED}).size(), 1u);

    // Without the capture, the pointer over b talks to b again.
    Forget();
    os::testing::MouseMoveOnScreen({450, 150});
    os::testing::RunUntilIdle();
    // Without the capture, each move is preceded by WM_SETCURSOR, and the backend cursor ends up
    // as the standard arrow.
    EXPECT_EQ(Numbers(b, {WM_SETCURSOR, WM_MOUSEMOVE}), (std::vector<std::uint32_t>{WM_SETCURSOR, WM_MOUSEMOVE}));
    EXPECT_EQ(os::testing::Backend().Cursor(), LoadCursor(Hinstance{}, IDC_ARROW));
}

TEST_F(Input, KeyStateIsThatOfTheMessageBeingHandled) {
    const Hwnd w = Make();
    os::testing::RunUntilIdle();
    std::vector<std::pair<std::uint32_t, bool>> shiftSeen;
    React([&](Hwnd, std::uint32_t m, Wparam, Lparam) -> std::optional<Lresult> {
        // A negative GetKeyState means down; read inside the procedure, it must give the state at
        // the moment this message was queued, not the live one.
        if (m == WM_KEYDOWN || m == WM_KEYUP || m == WM_LBUTTONDOWN) shiftSeen.emplace_back(m, GetKeyState(VK_SHIFT) < 0);
        return std::nullopt;
    });
    // All of it arrives before anything is handled: each message must still see the
    // state as it was when that message arrived.
    os::testing::KeyDown('A');
    os::testing::KeyDown(VK_SHIFT);
    os::testing::KeyDown('B');
    os::testing::KeyUp(VK_SHIFT);
    os::testing::MouseDown(w, {5, 5});
    // Before anything is handled, Shift reads as up, although all five messages are still waiting
    // in the queue.
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
    os::testing::RunUntilIdle();
    const std::vector<std::pair<std::uint32_t, bool>> expected{
        {WM_KEYDOWN, false}, {WM_KEYDOWN, true}, {WM_KEYDOWN, true}, {WM_KEYUP, false}, {WM_LBUTTONDOWN, false}};
    EXPECT_EQ(shiftSeen, expected);
    // Once everything is handled, the state is that of the last message: the left button and 'A'
    // are still down, neither having been released.
    EXPECT_TRUE(GetKeyState(VK_LBUTTON) < 0);
    EXPECT_TRUE(GetKeyState('A') < 0);
    // The low bit is the toggle state, flipped once by the single Shift press and not flipped back
    // by the release.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, 1);  // toggled by one press
}

TEST_F(Input, MouseMessagesCarryButtonsAndModifiers) {
    const Hwnd w = Make();
    os::testing::RunUntilIdle();
    os::testing::KeyDown(VK_CONTROL);
    os::testing::MouseDown(w, {1, 1}, MouseButton::Right);
    os::testing::MouseMove(w, {2, 2});
    os::testing::MouseMove(w, {3, 3});  // replaces the move before: same window, same buttons
    os::testing::MouseUp(w, {3, 3}, MouseButton::Right);
    os::testing::KeyUp(VK_CONTROL);
    // Clears the record after queuing and before running, so it holds only the messages from these
    // events.
    Forget();
    os::testing::RunUntilIdle();
    const std::vector<std::uint32_t> mouse = Numbers(w, {WM_RBUTTONDOWN, WM_MOUSEMOVE, WM_RBUTTONUP});
    // Only one WM_MOUSEMOVE arrives, because the second move took the place of the first.
    ASSERT_EQ(mouse, (std::vector<std::uint32_t>{WM_RBUTTONDOWN, WM_MOUSEMOVE, WM_RBUTTONUP}));
    std::vector<Wparam> flags;
    for (const Received& r : Of(w)) {
        if (r.message == WM_MOUSEMOVE) {
            // The single move left carries the position of the later move, (3, 3).
            EXPECT_EQ(r.lParam, MakeLParam(3, 3));
        }
        // The numeric range from WM_MOUSEMOVE to WM_RBUTTONUP takes in the move and every left and
        // right button message.
        if (r.message >= WM_MOUSEMOVE && r.message <= WM_RBUTTONUP) flags.push_back(r.wParam);
    }
    // Control is held throughout; the right button counts on the press and the move, but its own
    // release already reports it up.
    EXPECT_EQ(flags, (std::vector<Wparam>{MK_RBUTTON | MK_CONTROL, MK_RBUTTON | MK_CONTROL, MK_CONTROL}));
}

TEST_F(Input, TheWheelTurnsWhatIsUnderThePointer) {
    const Hwnd under = Make("under", kFrameStyle | WS_VISIBLE, {0, 0, 200, 200});
    const Hwnd focused = Make("focused", kFrameStyle | WS_VISIBLE, {300, 0, 500, 200});
    // The focus goes to the other window to show that the wheel does not follow the focus.
    SetFocus(focused);
    os::testing::RunUntilIdle();
    Forget();
    POINT screen{10, 20};
    // The wheel's lParam is in screen coordinates, so the expected value is the client point (10,
    // 20) converted.
    ClientToScreen(under, &screen);
    os::testing::KeyDown(VK_SHIFT);
    os::testing::MouseWheel(under, {10, 20}, -2);  // two notches towards the user
    os::testing::KeyUp(VK_SHIFT);
    os::testing::MouseWheel(under, {10, 20}, 1);
    // The third turn is queued after the window is disabled, so it must be dropped.
    EnableWindow(under, false);
    os::testing::MouseWheel(under, {10, 20}, 1);   // a disabled window takes none
    os::testing::RunUntilIdle();
    EXPECT_TRUE(Numbers(focused, {WM_MOUSEWHEEL}).empty());
    std::vector<std::pair<int, Wparam>> turns;
    for (const Received& r : Of(under)) {
        if (r.message != WM_MOUSEWHEEL) continue;
        // WheelDelta reads the signed turn from the high word; the low word holds the key flags,
        // so two notches towards the user become -2 * WHEEL_DELTA with MK_SHIFT.
        turns.emplace_back(WheelDelta(r.wParam), r.wParam & 0xFFFF);
        EXPECT_EQ(r.lParam, MakeLParam(screen.x, screen.y)) << "the pointer on the screen";
    }
    EXPECT_EQ(turns, (std::vector<std::pair<int, Wparam>>{{-2 * WHEEL_DELTA, MK_SHIFT}, {WHEEL_DELTA, 0}}));
}

TEST_F(Input, DoubleClicksOnlyForClassesThatAskAndOnlyWhenQuickAndClose) {
    const Hwnd plain = Make("plain", kFrameStyle | WS_VISIBLE, {0, 0, 200, 200});
    // The last argument picks the class; only this window's class can produce double clicks here.
    const Hwnd dbl = Make("dbl", kFrameStyle | WS_VISIBLE, {300, 0, 500, 200}, Hwnd{}, "RecorderDbl");
    struct Step {
        std::uint32_t waitMs;
        POINT at;
    };
    // second press: quick and close; third: a fresh click after a double click;
    // fourth: quick but too far; fifth: close but too late.
    const std::vector<Step> steps{{0, {10, 10}}, {100, {11, 12}}, {100, {11, 12}}, {100, {20, 12}}, {600, {20, 12}}};
    // Both windows get the same five clicks; the plain class must turn every one of them into
    // WM_LBUTTONDOWN.
    for (Hwnd w : {plain, dbl}) {
        os::testing::RunUntilIdle();
        Forget();
        for (const Step& s : steps) {
            // The test clock is advanced before each click, so the gaps are exactly those listed
            // and not real time.
            os::testing::Clock().Advance(s.waitMs);
            os::testing::Click(w, s.at);
        }
        os::testing::RunUntilIdle();
        const auto presses = Numbers(w, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
        if (w == plain) {
            EXPECT_EQ(presses, std::vector<std::uint32_t>(5, WM_LBUTTONDOWN));
        } else {
            // A double click takes the place of the press it stands for, and the press after it
            // starts over as a single click.
            EXPECT_EQ(presses, (std::vector<std::uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN,
                                                           WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
        }
    }
}

TEST_F(Input, BackendFocusChangesActivateAndDeactivate) {
    const Hwnd a = Make("a");
    const Hwnd b = Make("b");
    // A backend focus gain activates the window and gives it the focus.
    os::testing::UserFocuses(a, true);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    os::testing::UserFocuses(b, false);  // b is not active: nothing happens
    EXPECT_EQ(GetFocus(), a);
    Forget();
    // Losing the backend focus in the active window deactivates it and drops the focus,
    // WM_ACTIVATE first and WM_KILLFOCUS after.
    os::testing::UserFocuses(a, false);
    EXPECT_FALSE(GetActiveWindow());
    EXPECT_FALSE(GetFocus());
    EXPECT_EQ(Numbers(a, {WM_ACTIVATE, WM_KILLFOCUS}), (std::vector<std::uint32_t>{WM_ACTIVATE, WM_KILLFOCUS}));
}

}  // namespace
}  // namespace os::test
