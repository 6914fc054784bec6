// The application object: Run, Terminate, ProcessMessages (nested), the main
// window, minimize and restore of the whole application.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/Window.h"
#include "tests/ui/core/UiFixture.h"
#include "ui/core/HandlerChain.h"

namespace ui::test {
namespace {

// Two private user messages; Nesting sends the inner one while still handling the outer.
constexpr std::uint32_t kOuter = os::WM_USER + 1;
constexpr std::uint32_t kInner = os::WM_USER + 2;
// Records the messages Nesting saw, in order. A 0 marks the return from the nested ProcessMessages
// call.
std::vector<std::uint32_t> seen;

// On kOuter it calls ProcessMessages, which handles kInner before the outer call ends. The
// expected order is therefore kOuter, kInner, then 0.
void Nesting(XWindow*, os::WindowMessage& m, os::Lresult&, bool& handled) {
    if (m.Msg != kOuter && m.Msg != kInner) return;
    seen.push_back(m.Msg);
    if (m.Msg == kOuter) {
        Applet->ProcessMessages();  // takes the inner message while the outer one runs
        seen.push_back(0);
    }
    handled = true;
}

using AppletTest = UiTest;

TEST_F(AppletTest, RunEndsWhenTheMainWindowClosesAndFreesEverything) {
    TestForm* main = MakeForm();
    TestControl* control = MakeControl(main, MakeRect(0, 0, 10, 10));
    EXPECT_EQ(Applet->MainWindow, main);
    ZWatch mainAlive(main), controlAlive(control);
    int steps = 0;
    // Acts only on the first idle, closing the main window as a user would. Each later call
    // returns false.
    os::testing::WhenIdle([&] {
        if (steps++ > 0) return false;
        EXPECT_TRUE(AppletRunning);
        os::testing::UserCloses(main->Handle);
        return true;
    });
    // Run returns once the main window is closed. By then Applet is null and the form and its
    // control are freed.
    Applet->Run();
    EXPECT_EQ(Applet, nullptr);
    EXPECT_FALSE(AppletRunning);
    EXPECT_TRUE(AppletTerminating);
    EXPECT_FALSE(mainAlive.Alive());
    EXPECT_FALSE(controlAlive.Alive());
    EXPECT_TRUE(os::testing::TopLevelWindows().empty() ||
                !os::IsWindow(os::testing::TopLevelWindows().front().window));
}

// With no main window, Run returns at once and still ends the application.
TEST_F(AppletTest, RunWithoutAMainWindowSkipsTheLoop) {
    Applet->Run();
    EXPECT_EQ(Applet, nullptr);
    EXPECT_TRUE(AppletTerminating);
}

// Before the loop runs, Terminate neither sets AppletTerminating nor destroys the application
// window.
TEST_F(AppletTest, TerminateOutsideTheLoopDoesNothing) {
    MakeForm();
    Applet->Terminate();
    EXPECT_FALSE(AppletTerminating);
    EXPECT_TRUE(os::IsWindow(Applet->Handle));
}

TEST_F(AppletTest, ProcessMessagesConsumesTheQuitRequestAndNests) {
    XForm* form = MakeForm();
    InstallHandler(Applet, MessageHandler::Free<&Nesting>());
    StartRunning();
    seen.clear();
    // Both messages and the quit request are queued before one ProcessMessages call takes all
    // three.
    os::PostMessage(form->Handle, kOuter, 0, 0);
    os::PostMessage(form->Handle, kInner, 0, 0);
    os::PostQuitMessage(0);
    Applet->ProcessMessages();
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{kOuter, kInner, 0}));
    EXPECT_TRUE(AppletTerminating);
    os::MSG msg;
    // The queue must be empty afterwards, so the quit request was taken rather than left for a
    // later loop.
    EXPECT_FALSE(os::PeekMessage(&msg, os::Hwnd{}, 0, 0, os::PM_REMOVE)) << "the quit request was consumed";
}

// Minimizing the main window minimizes the application window and hides the owned windows. The
// system menu then has no Maximize item and a greyed Minimize. SC_RESTORE brings both back.
TEST_F(AppletTest, MinimizingTheMainWindowMinimizesTheApplication) {
    TestForm* main = MakeForm();
    StartRunning();
    os::testing::UserMinimizes(main->Handle);
    os::testing::RunUntilIdle();
    EXPECT_TRUE(os::IsIconic(Applet->Handle));
    EXPECT_FALSE(os::IsWindowVisible(main->Handle)) << "the owned windows are hidden";
    os::Hmenu menu = os::GetSystemMenu(Applet->Handle, false);
    EXPECT_EQ(os::GetMenuState(menu, os::SC_MAXIMIZE, os::MF_BYCOMMAND), os::MENU_ITEM_MISSING);
    EXPECT_EQ(os::GetMenuState(menu, os::SC_MINIMIZE, os::MF_BYCOMMAND) & os::MF_GRAYED, os::MF_GRAYED);
    os::SendMessage(Applet->Handle, os::WM_SYSCOMMAND, os::SC_RESTORE, 0);
    os::testing::RunUntilIdle();
    EXPECT_FALSE(os::IsIconic(Applet->Handle));
    EXPECT_TRUE(os::IsWindowVisible(main->Handle));
}

}  // namespace
}  // namespace ui::test
