// A modal window's nested loop over its disabled owner.
#include "tests/platform/window/WindowFixture.h"

#include "platform/window/ModalLoop.h"

namespace os::test {
namespace {

using Modal = WindowTest;

TEST_F(Modal, OwnerIsDisabledWhileTheDialogRunsAndActiveAgainAfter) {
    const Hwnd owner = Make("owner", kFrameStyle | WS_VISIBLE, {0, 0, 400, 300});
    const Hwnd dialog = Make("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, {100, 100, 300, 200}, owner);
    os::testing::RunUntilIdle();
    Forget();

    bool done = false;
    React([&](Hwnd w, std::uint32_t m, Wparam wp, Lparam) -> std::optional<Lresult> {
        if (w == dialog && m == WM_KEYDOWN && wp == VK_RETURN) done = true;
        return std::nullopt;
    });
    // What the user does while the dialog waits: click the owner (ignored), then
    // press Enter in the dialog.
    int step = 0;
    os::testing::WhenIdle([&] {
        ++step;
        if (step == 1) {
            EXPECT_FALSE(IsWindowEnabled(owner));
            os::testing::Click(owner, {10, 10});
            os::testing::UserCloses(owner);
            return true;
        }
        if (step == 2) {
            os::testing::PressKey(VK_RETURN);
            return true;
        }
        return false;
    });
    EXPECT_EQ(RunModalLoop(dialog, owner, [&] { return done; }), ModalEnd::Ended);
    EXPECT_TRUE(Numbers(owner, {WM_LBUTTONDOWN, WM_CLOSE}).empty());
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
}

TEST_F(Modal, EndsWhenTheDialogIsDestroyedOrQuitIsRequested) {
    const Hwnd owner = Make("owner");
    const Hwnd dialog = Make("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, {100, 100, 300, 200}, owner);
    os::testing::UserCloses(dialog);  // the default processing destroys it
    EXPECT_EQ(RunModalLoop(dialog, owner, nullptr), ModalEnd::WindowDestroyed);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);

    const Hwnd second = Make("second", WS_POPUP | WS_CAPTION | WS_VISIBLE, {100, 100, 300, 200}, owner);
    PostQuitMessage(4);
    EXPECT_EQ(RunModalLoop(second, owner, nullptr), ModalEnd::QuitRequested);
    // The quit request is left for the loop outside.
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, Hwnd{}, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 4);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
}  // namespace os::test
