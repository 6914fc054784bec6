// Creating windows (and binding an object to its handle while that happens),
// destroying them with their owned windows, properties and text.
#include "tests/platform/window/WindowFixture.h"

namespace os::test {
namespace {

using Lifecycle = WindowTest;

TEST_F(Lifecycle, FirstMessageArrivesBeforeCreateReturnsAndCanBindTheHandle) {
    int self = 0;
    Hwnd bound;
    React([&](Hwnd w, std::uint32_t m, Wparam, Lparam lp) -> std::optional<Lresult> {
        // Only the first WM_NCCREATE seen binds, so messages for windows made later in the same
        // test cannot overwrite the handle.
        if (m == WM_NCCREATE && !bound) {
            bound = w;
            // A property set here, before CreateWindowEx returns, is kept and read back after
            // creation.
            EXPECT_TRUE(SetProp(w, "__SELF__", &self));
            // lParam of WM_NCCREATE points at the creation parameters, which carry the class name.
            EXPECT_STREQ(reinterpret_cast<const CREATESTRUCT*>(lp)->className, "Recorder");
        }
        return std::nullopt;
    });
    const Hwnd w = Make("Title");
    ASSERT_TRUE(w);
    EXPECT_EQ(bound, w);
    EXPECT_EQ(GetProp(w, "__SELF__"), &self);
    // Creation sends these in this order, with WM_SHOWWINDOW last because the window is made
    // visible.
    const auto order = Numbers(w, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW});
    EXPECT_EQ(order, (std::vector<std::uint32_t>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    EXPECT_EQ(Of(w).front().message, WM_NCCREATE);

    char text[16];
    // GetWindowText returns the count of characters copied, without the terminator: 5 for "Title".
    EXPECT_EQ(GetWindowText(w, text, sizeof text), 5);
    EXPECT_STREQ(text, "Title");
}

TEST_F(Lifecycle, CreationFailsWhenTheProcedureRefuses) {
    for (std::uint32_t refused : {WM_NCCREATE, WM_CREATE}) {
        SCOPED_TRACE(refused);
        Forget();
        React([&](Hwnd, std::uint32_t m, Wparam, Lparam) -> std::optional<Lresult> {
            // A procedure refuses WM_NCCREATE by returning 0 and WM_CREATE by returning -1.
            if (m == refused) return refused == WM_NCCREATE ? 0 : -1;
            return std::nullopt;
        });
        // Make returns a null handle when creation is refused.
        EXPECT_FALSE(Make());
        // Whatever was started ends with WM_NCDESTROY, and nothing is left behind.
        EXPECT_EQ(Of(Hwnd{}).back().message, WM_NCDESTROY);
        EXPECT_TRUE(os::testing::TopLevelWindows().empty());
    }
    // An unregistered class name fails the call outright.
    EXPECT_FALSE(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 10, 10, Hwnd{}, Hmenu{}, Hinstance{}, nullptr));
}

TEST_F(Lifecycle, DestroyTakesOwnedWindowsFirstAndEndsWithNcDestroy) {
    const Hwnd owner = Make("owner");
    // The fourth argument makes owner the owner of this window, which GetParent then reports.
    const Hwnd first = Make("first", kFrameStyle | WS_VISIBLE, {0, 0, 100, 100}, owner);
    const Hwnd second = Make("second", kFrameStyle | WS_VISIBLE, {0, 0, 100, 100}, owner);
    const Hwnd grandchild = Make("grand", kFrameStyle | WS_VISIBLE, {0, 0, 100, 100}, second);
    ASSERT_TRUE(owner && first && second && grandchild);
    EXPECT_EQ(GetParent(first), owner);
    Forget();

    // Owned windows go entirely before their owner, and the later-made owned window goes before
    // the earlier one, as the expected list shows.
    EXPECT_TRUE(DestroyWindow(owner));
    std::vector<std::pair<Hwnd, std::uint32_t>> order;
    for (const Received& r : Of(Hwnd{})) {
        if (r.message == WM_DESTROY || r.message == WM_NCDESTROY) order.emplace_back(r.window, r.message);
    }
    const std::vector<std::pair<Hwnd, std::uint32_t>> expected{
        {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY}, {second, WM_DESTROY}, {second, WM_NCDESTROY},
        {first, WM_DESTROY},      {first, WM_NCDESTROY},      {owner, WM_DESTROY},  {owner, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Of(owner).back().message, WM_NCDESTROY);
    for (Hwnd w : {owner, first, second, grandchild}) EXPECT_FALSE(IsWindow(w));
    // Destroying a handle that no longer names a window fails.
    EXPECT_FALSE(DestroyWindow(owner));
    EXPECT_TRUE(os::testing::TopLevelWindows().empty());
}

TEST_F(Lifecycle, DestroyDropsFocusCaptureActivationAndQueuedInput) {
    const Hwnd owner = Make("owner");
    const Hwnd w = Make("w", kFrameStyle | WS_VISIBLE, {0, 0, 100, 100}, owner);
    ASSERT_EQ(GetFocus(), w);
    SetCapture(w);
    // A mouse move and a timer are left pending for w; after the destroy, neither may reach it.
    os::testing::MouseMove(w, {5, 5});
    ASSERT_TRUE(SetTimer(w, 7, 100, nullptr));

    DestroyWindow(w);
    EXPECT_FALSE(GetCapture());
    // The owner takes over the activation, and with it the focus.
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
    Forget();
    // One second is well past the 100 ms period, so timer 7 would fire had it outlived the window.
    os::testing::AdvanceTime(1000);
    EXPECT_TRUE(Numbers(w).empty());
}

TEST_F(Lifecycle, WindowDestroyedInsideItsOwnProcedureIsNotTouchedAgain) {
    // A window that destroys itself in the middle of being moved: the move must stop
    // there, and the record it came from must still be readable memory.
    React([](Hwnd w, std::uint32_t m, Wparam, Lparam) -> std::optional<Lresult> {
        if (m == WM_NCCALCSIZE) DestroyWindow(w);
        return std::nullopt;
    });
    const Hwnd w = Make();
    ASSERT_TRUE(w);
    // SetWindowPos still returns true when the window goes away in the middle of the move.
    EXPECT_TRUE(SetWindowPos(w, Hwnd{}, 10, 10, 50, 50, SWP_NOZORDER));
    EXPECT_FALSE(IsWindow(w));
    // Only the WM_SIZE from creation is recorded; the move stopped before sending its own.
    EXPECT_TRUE(Numbers(w, {WM_SIZE}).size() == 1);  // only the one from creation
    // Running the queue afterwards must not reach the destroyed window.
    os::testing::RunUntilIdle();
}

TEST_F(Lifecycle, PropertiesAndText) {
    const Hwnd w = Make("");
    int a = 0, b = 0;
    EXPECT_TRUE(SetProp(w, "__SELF__", &a));
    // Setting the same name again replaces the value rather than adding a second entry.
    EXPECT_TRUE(SetProp(w, "__SELF__", &b));
    EXPECT_TRUE(SetProp(w, "other", &a));
    EXPECT_EQ(GetProp(w, "__SELF__"), &b);
    // RemoveProp returns the value it took away, and properties under other names stay.
    EXPECT_EQ(RemoveProp(w, "__SELF__"), &b);
    EXPECT_EQ(GetProp(w, "__SELF__"), nullptr);
    EXPECT_EQ(GetProp(w, "other"), &a);
    // A handle that names no window has no properties.
    EXPECT_EQ(GetProp(Hwnd{12345}, "other"), nullptr);

    EXPECT_EQ(GetWindowTextLength(w), 0);
    EXPECT_TRUE(SetWindowText(w, "Patcher"));
    EXPECT_EQ(GetWindowTextLength(w), 7);
    char small[4];
    // A 4-byte buffer takes 3 characters plus the terminator, and 3 is returned.
    EXPECT_EQ(GetWindowText(w, small, sizeof small), 3);  // cut, always terminated
    EXPECT_STREQ(small, "Pat");
    // The backend's window list shows the new title.
    EXPECT_EQ(os::testing::TopLevelWindows().front().title, "Patcher");
}

TEST_F(Lifecycle, ClassesRegisterOnceAndCarryTheirLongs) {
    WNDCLASS c;
    c.proc = &DefWindowProc;
    c.className = "Recorder";
    // RegisterClass returns 0 because "Recorder" is already registered.
    EXPECT_EQ(RegisterClass(&c), 0);  // taken
    WNDCLASS info;
    ASSERT_TRUE(GetClassInfo(Hinstance{}, "RecorderDbl", &info));
    EXPECT_EQ(info.style, CS_DBLCLKS);

    const Hwnd w = Make();
    // SetClassLong returns the previous value, 0 here.
    EXPECT_EQ(SetClassLong(w, GCL_STYLE, 0x20), 0u);
    EXPECT_EQ(GetClassLong(w, GCL_STYLE), 0x20u);
    EXPECT_EQ(SetClassLong(w, GCL_HBRBACKGROUND, 0x8000000F), 0u);
    EXPECT_EQ(GetClassLong(w, GCL_HBRBACKGROUND), 0x8000000Fu);
    // The class cursor is the standard arrow.
    EXPECT_EQ(GetClassLong(w, GCL_HCURSOR), LoadCursor(Hinstance{}, IDC_ARROW).value);
    EXPECT_EQ(SetWindowLong(w, GWL_EXSTYLE, WS_EX_APPWINDOW), 0);
    EXPECT_EQ(GetWindowLong(w, GWL_EXSTYLE), static_cast<std::intptr_t>(WS_EX_APPWINDOW));
    // GWL_STYLE comes back pointer-sized, so it is cast to 32 bits before comparing with the style
    // bits.
    EXPECT_EQ(static_cast<std::uint32_t>(GetWindowLong(w, GWL_STYLE)), kFrameStyle | WS_VISIBLE);
    EXPECT_TRUE(LoadIcon(Hinstance{}, "MAINICON"));
    // The same name gives the same icon handle each time, and an unknown name gives a null handle.
    EXPECT_EQ(LoadIcon(Hinstance{}, "MAINICON"), LoadIcon(Hinstance{}, "MAINICON"));
    EXPECT_FALSE(LoadIcon(Hinstance{}, "OTHER"));
}

}  // namespace
}  // namespace os::test
