// Show commands, minimize and restore with owned windows, the system menu and the
// animation flag.
#include "tests/platform/window/WindowFixture.h"

namespace os::test {
namespace {

using Show = WindowTest;

// Each case makes a fresh hidden window, activates another window, and then checks several things
// after one ShowWindow call: its return value, the visibility flags, activation, the messages
// received and the backend's stored state.
TEST_F(Show, CommandsSetVisibilityStateAndActivation) {
    struct Case {
        int command;
        bool visible, iconic, zoomed, activates;
        int sizeKind;  // WParam of the WM_SIZE it sends, -1 for none
    };
    // Each command starts from a hidden, normal window while another window is active.
    const std::vector<Case> cases{
        {SW_SHOWNORMAL, true, false, false, true, -1},
        {SW_SHOWMINIMIZED, true, true, false, true, SIZE_MINIMIZED},
        {SW_SHOWMAXIMIZED, true, false, true, true, SIZE_MAXIMIZED},
        {SW_SHOWNOACTIVATE, true, false, false, false, -1},
        {SW_SHOW, true, false, false, true, -1},
        {SW_MINIMIZE, true, true, false, false, SIZE_MINIMIZED},
        {SW_SHOWMINNOACTIVE, true, true, false, false, SIZE_MINIMIZED},
        {SW_SHOWNA, true, false, false, false, -1},
        {SW_RESTORE, true, false, false, true, -1},
    };
    // The other window is made once and stays, so each case can tell whether the command took
    // activation away from it.
    const Hwnd other = Make("other");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Making a new window per case, and destroying it at the end, keeps every command starting
        // from hidden and normal with no state left by the previous case.
        const Hwnd w = Make("w", kFrameStyle);
        SetActiveWindow(other);
        // Forget drops what was recorded so far, so Of(w) below holds only what this ShowWindow
        // call caused.
        Forget();
        // ShowWindow returns false because the window was hidden before the call; hiding a visible
        // window later returns true.
        EXPECT_FALSE(ShowWindow(w, c.command));
        EXPECT_EQ(IsWindowVisible(w), c.visible);
        EXPECT_EQ(IsIconic(w), c.iconic);
        EXPECT_EQ(IsZoomed(w), c.zoomed);
        EXPECT_EQ(GetActiveWindow() == w, c.activates);
        // WM_SHOWWINDOW with wParam 1 must come before any WM_SIZE the command sends.
        EXPECT_EQ(Of(w).front().message, WM_SHOWWINDOW);
        EXPECT_EQ(Of(w).front().wParam, 1);
        std::vector<Wparam> kinds;
        // For SW_SHOWMINIMIZED the collected kinds must be exactly {SIZE_MINIMIZED}; for
        // SW_SHOWNORMAL, whose sizeKind is -1, no WM_SIZE may arrive at all.
        for (const Received& r : Of(w)) {
            if (r.message == WM_SIZE) kinds.push_back(r.wParam);
        }
        EXPECT_EQ(kinds, c.sizeKind < 0 ? std::vector<Wparam>{} : std::vector<Wparam>{c.sizeKind});
        // The backend's own record is checked as well as the query functions, so the two cannot
        // disagree unnoticed.
        const TopLevelState shown = os::testing::Backend().Find(w)->state;
        EXPECT_EQ(shown.visible, c.visible);
        EXPECT_EQ(shown.minimized, c.iconic);
        EXPECT_EQ(shown.maximized, c.zoomed);
        DestroyWindow(w);
    }
}

// The first SW_RESTORE after minimizing returns to maximized, the state before minimizing; only
// the second returns to the original rectangle 10,10 to 210,110.
TEST_F(Show, RestoreReturnsToTheStateBeforeMinimizing) {
    const Hwnd w = Make("w", kFrameStyle | WS_VISIBLE, {10, 10, 210, 110});
    ShowWindow(w, SW_SHOWMAXIMIZED);
    RECT maximized;
    GetWindowRect(w, &maximized);
    EXPECT_EQ(maximized, os::testing::Backend().ScreenRect());
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    ShowWindow(w, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(w));
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(w));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r, (RECT{10, 10, 210, 110}));
    // ShowWindow returns the earlier visibility: true when hiding the visible window, false when
    // hiding it again.
    EXPECT_TRUE(ShowWindow(w, SW_HIDE));
    EXPECT_FALSE(ShowWindow(w, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(w));
}

// With two monitors a maximized window fills the one it is (mostly) on, and a window
// placed by default comes up on the pointer's.
TEST_F(Show, MaximizedAndDefaultPlacedWindowsKeepToOneMonitor) {
    // The right monitor spans x 1024 to 2304, 1280 wide, and the pointer at 1600,500 lies on it.
    const RECT left{0, 0, 1024, 768}, right{1024, 0, 2304, 1024};
    os::testing::Backend().SetMonitors({left, right}, POINT{1600, 500});
    // The window spans x 900 to 1300: 124 pixels on the left monitor and 276 on the right, so it
    // is mostly on the right one.
    const Hwnd w = Make("w", kFrameStyle | WS_VISIBLE, {900, 10, 1300, 310});
    ShowWindow(w, SW_SHOWMAXIMIZED);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r, right);
    // Restoring gives back the rectangle from before maximizing, unchanged by the monitor it was
    // maximized on.
    ShowWindow(w, SW_RESTORE);
    GetWindowRect(w, &r);
    EXPECT_EQ(r, (RECT{900, 10, 1300, 310}));

    // With every position and size left to the default, the pointer's monitor decides where the
    // window goes.
    const Hwnd placed = CreateWindowEx(0, "Recorder", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                       CW_USEDEFAULT, CW_USEDEFAULT, Hwnd{}, Hmenu{}, Hinstance{}, nullptr);
    GetWindowRect(placed, &r);
    RECT inside;
    // The intersection equals r only when r lies wholly within the right monitor.
    EXPECT_TRUE(IntersectRect(&inside, &r, &right) && inside == r) << r.left << "," << r.top << "," << r.right;
    // 1280 * 3 / 4 = 960 pixels wide.
    EXPECT_EQ(r.Width(), right.Width() * 3 / 4);
}

// The form is owned by app and the dialog by the form, so minimizing app must reach two levels;
// hidden is owned by app but never shown.
TEST_F(Show, MinimizingAnOwnerHidesItsWindowsAndRestoringShowsThem) {
    const Hwnd app = Make("app", 0x90CA0000, {0, 0, 0, 0});
    const Hwnd form = Make("form", kFrameStyle | WS_VISIBLE, {100, 100, 500, 400}, app);
    const Hwnd dialog = Make("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, {150, 150, 300, 250}, form);
    const Hwnd hidden = Make("hidden", WS_POPUP | WS_CAPTION, {150, 150, 300, 250}, app);
    Forget();

    ShowWindow(app, SW_MINIMIZE);
    EXPECT_FALSE(IsWindowVisible(form));
    EXPECT_FALSE(IsWindowVisible(dialog));
    // The display keeps them iconic with their owner instead of forgetting them.
    EXPECT_TRUE(os::testing::Backend().Find(form)->state.hiddenWithOwner);
    const std::vector<Received> toForm = Of(form);
    ASSERT_FALSE(toForm.empty());
    // Each window hidden with its owner first gets WM_SHOWWINDOW with wParam 0 and lParam
    // SW_PARENTCLOSING.
    EXPECT_EQ(toForm.front().message, WM_SHOWWINDOW);
    EXPECT_EQ(toForm.front().wParam, 0);
    EXPECT_EQ(toForm.front().lParam, SW_PARENTCLOSING);
    // The dialog, owned through the form, is told exactly once.
    EXPECT_EQ(Numbers(dialog, {WM_SHOWWINDOW}).size(), 1u);
    EXPECT_TRUE(Of(hidden).empty());  // it was hidden already and stays so
    // With its owner minimized and the owned windows hidden, no window keeps the focus.
    EXPECT_FALSE(GetFocus());

    Forget();
    // Restoring shows again only the windows hidden with the owner; hidden was never visible, so
    // it stays hidden.
    ShowWindow(app, SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(form));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(IsWindowVisible(hidden));
    ASSERT_FALSE(Of(form).empty());
    EXPECT_EQ(Of(form).front().message, WM_SHOWWINDOW);
    EXPECT_EQ(Of(form).front().lParam, SW_PARENTOPENING);
}

TEST_F(Show, AWindowMayShowItselfItsOwnWayWhenItsOwnerIsRestored) {
    // The class library answers the owner-restored message itself with the show
    // command it noted when the owner was minimized; the default processing is skipped.
    const Hwnd app = Make("app", 0x90CA0000, {0, 0, 0, 0});
    const Hwnd form = Make("form", kFrameStyle | WS_VISIBLE, {100, 100, 500, 400}, app);
    // pending holds the show command noted on SW_PARENTCLOSING, with 0 meaning none noted.
    int pending = 0;
    React([&](Hwnd w, std::uint32_t m, Wparam, Lparam lp) -> std::optional<Lresult> {
        if (w != form || m != WM_SHOWWINDOW) return std::nullopt;
        // A maximized form notes SW_SHOWMAXIMIZED so it comes back maximized; any other form notes
        // SW_SHOWNOACTIVATE.
        if (lp == SW_PARENTCLOSING) pending = IsZoomed(w) ? SW_SHOWMAXIMIZED : SW_SHOWNOACTIVATE;
        if (lp == SW_PARENTOPENING) {
            if (pending != 0) ShowWindow(w, pending);
            pending = 0;
            // pending is reset so that a later opening without a closing shows nothing; returning
            // a value instead of nullopt marks the message as answered.
            return 0;
        }
        return std::nullopt;
    });
    // The form is maximized first, so the noted command is SW_SHOWMAXIMIZED and IsZoomed below
    // proves that the command was used.
    ShowWindow(form, SW_SHOWMAXIMIZED);
    ShowWindow(app, SW_MINIMIZE);
    EXPECT_FALSE(IsWindowVisible(form));
    ShowWindow(app, SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(form));
    EXPECT_TRUE(IsZoomed(form));
    // The form showed itself, so the backend no longer marks it as hidden with its owner.
    EXPECT_FALSE(os::testing::Backend().Find(form)->state.hiddenWithOwner);
}

TEST_F(Show, MinimizeAndRestoreFromOutsideReachTheTopmostOwner) {
    const Hwnd app = Make("app", 0x90CA0000, {0, 0, 0, 0});
    const Hwnd form = Make("form", kFrameStyle | WS_VISIBLE, {100, 100, 500, 400}, app);
    // Messages from creation are drained before Forget, so only the user's action is recorded.
    os::testing::RunUntilIdle();
    Forget();
    // The user acts on the owned form, yet the minimize command must arrive at app, the topmost
    // owner.
    os::testing::UserMinimizes(form);
    os::testing::RunUntilIdle();
    ASSERT_EQ(Numbers(app, {WM_SYSCOMMAND}).size(), 1u);
    EXPECT_EQ(Of(app).front().wParam, static_cast<Wparam>(SC_MINIMIZE));
    EXPECT_TRUE(IsIconic(app));  // by the default processing
    EXPECT_FALSE(IsWindowVisible(form));
    os::testing::UserRestores(form);
    os::testing::RunUntilIdle();
    EXPECT_FALSE(IsIconic(app));
    EXPECT_TRUE(IsWindowVisible(form));
}

TEST_F(Show, SystemMenuKeepsItsEntriesAndStates) {
    const Hwnd app = Make("app", 0x90CA0000, {0, 0, 0, 0});
    // Asking again without reset returns the same handle.
    const Hmenu menu = GetSystemMenu(app, false);
    ASSERT_TRUE(menu);
    EXPECT_EQ(GetSystemMenu(app, false), menu);
    EXPECT_EQ(GetMenuItemCount(menu), 6);
    // Three of the six entries are deleted; deleting SC_SIZE a second time fails because it is
    // already gone.
    for (std::uint32_t sc : {SC_MAXIMIZE, SC_MOVE, SC_SIZE}) EXPECT_TRUE(DeleteMenu(menu, sc, MF_BYCOMMAND));
    EXPECT_FALSE(DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    // EnableMenuItem returns the earlier state: MF_ENABLED the first time, MF_GRAYED when enabling
    // again.
    EXPECT_EQ(EnableMenuItem(menu, SC_RESTORE, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND), static_cast<std::int32_t>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, SC_RESTORE, MF_ENABLED), static_cast<std::int32_t>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND), static_cast<std::int32_t>(MF_ENABLED));
    // Both calls on a deleted command give MENU_ITEM_MISSING.
    EXPECT_EQ(EnableMenuItem(menu, SC_MAXIMIZE, MF_GRAYED), MENU_ITEM_MISSING);
    EXPECT_EQ(GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND), MENU_ITEM_MISSING);
    // Resetting returns null, but the same handle then holds all six entries again.
    EXPECT_FALSE(GetSystemMenu(app, true));
    EXPECT_EQ(GetMenuItemCount(menu), 6);
    // A window of plain WS_POPUP style has no system menu.
    EXPECT_FALSE(GetSystemMenu(Make("no menu", WS_POPUP), false));
}

TEST_F(Show, AnimationFlagIsKept) {
    ANIMATIONINFO info;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETANIMATION, sizeof info, &info, 0));
    EXPECT_EQ(info.minAnimate, 0);
    info.minAnimate = -1;
    ASSERT_TRUE(SystemParametersInfo(SPI_SETANIMATION, sizeof info, &info, 0));
    // The local copy is cleared before reading back, so a nonzero value can only come from the
    // stored setting.
    info.minAnimate = 0;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETANIMATION, sizeof info, &info, 0));
    EXPECT_NE(info.minAnimate, 0);
    // With a size field of 4, the get call is refused.
    info.size = 4;
    EXPECT_FALSE(SystemParametersInfo(SPI_GETANIMATION, sizeof info, &info, 0));
}

}  // namespace
}  // namespace os::test
