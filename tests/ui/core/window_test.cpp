// Native windows: binding during creation, class names, creation parameters, every
// way a native window and its object part, caption and icon.
#include <gtest/gtest.h>

#include "platform/window/Window.h"
#include "tests/ui/core/UiFixture.h"

namespace ui::test {
namespace {

// Records what the first message to the window procedure finds: the message number, the Handle
// field, and whether the "__SELF__" property already points at this object.
class BindingForm : public XForm {
public:
    std::uint32_t FirstMessage = 0;
    os::Hwnd HandleAtFirstMessage;
    bool SelfAtFirstMessage = false;
    os::Lresult WindowProc(os::WindowMessage& m) override {
        // A FirstMessage of 0 marks that no message has arrived yet.
        if (FirstMessage == 0) {
            FirstMessage = m.Msg;
            HandleAtFirstMessage = Handle;
            SelfAtFirstMessage = os::GetProp(m.Handle, "__SELF__") == this;
        }
        return XForm::WindowProc(m);
    }
};

using WindowTest = UiTest;

// The first message, WM_NCCREATE, already finds Handle set to the new window and the property
// bound. CreatingWindow is back to null afterwards. Window classes are registered under the type
// names, and a second CreateHandle fails.
TEST_F(WindowTest, TheFirstMessageOfCreationBindsTheWindow) {
    ASSERT_TRUE(Applet->CreateHandle());
    auto* form = New<BindingForm>(Applet);
    form->SetBounds(MakeRect(10, 10, 200, 100));
    ASSERT_TRUE(form->CreateHandle());
    EXPECT_EQ(form->FirstMessage, os::WM_NCCREATE);
    EXPECT_TRUE(form->HandleAtFirstMessage);
    EXPECT_EQ(form->HandleAtFirstMessage, form->Handle);
    EXPECT_TRUE(form->SelfAtFirstMessage);
    EXPECT_EQ(CreatingWindow, nullptr);
    os::WNDCLASS wc;
    EXPECT_TRUE(os::GetClassInfo(os::Hinstance{}, "BindingForm", &wc));
    EXPECT_TRUE(os::GetClassInfo(os::Hinstance{}, "XApplet", &wc)) << "the application window came first";
    EXPECT_EQ(os::GetParent(form->Handle), Applet->Handle) << "a top-level form is owned by the application window";
    EXPECT_FALSE(form->CreateHandle()) << "only once";
}

// A zero rectangle asks for default position and size. A zero-sized rectangle at 30,40 keeps only
// the position. 30,40 to 130,90 gives 100 by 50. A disabled form adds WS_DISABLED to its style.
TEST_F(WindowTest, CreationParametersAskForDefaultsWhereNothingIsGiven) {
    struct Case {
        Rect bounds;
        std::int32_t x, y, w, h;
    } cases[] = {
        {MakeRect(0, 0, 0, 0), DefaultPlacement, DefaultPlacement, DefaultPlacement, DefaultPlacement},
        {MakeRect(30, 40, 30, 40), 30, 40, DefaultPlacement, DefaultPlacement},
        {MakeRect(30, 40, 130, 90), 30, 40, 100, 50},
    };
    // The application window first: creating it would realize the forms it owns.
    ASSERT_TRUE(Applet->CreateHandle());
    for (const Case& c : cases) {
        auto* form = New<TestForm>(Applet);
        form->Bounds = c.bounds;
        form->SetEnabled(false);
        CreateParamsRecord p;
        form->CreateParams(p);
        EXPECT_EQ(p.X, c.x);
        EXPECT_EQ(p.Y, c.y);
        EXPECT_EQ(p.Width, c.w);
        EXPECT_EQ(p.Height, c.h);
        EXPECT_EQ(p.WinClassName, "TestForm");
        EXPECT_NE(p.Style & os::WS_DISABLED, 0u);
        form->Free();
    }
}

// A top-level form other than the main one is freed when its native window is destroyed.
// MsgReleaseWindow frees its window's object. A form owned by another form only loses its native
// window. Freeing an object destroys its native window.
TEST_F(WindowTest, WaysANativeWindowAndItsObjectPart) {
    StartRunning();
    // A second top-level window owned by the application object: destroying its
    // native window frees the object.
    TestForm* main = MakeForm();
    TestForm* other = MakeForm();
    // Destroying the main window would end the program instead, as the closing test shows.
    ASSERT_NE(Applet->MainWindow, other);
    ZWatch otherAlive(other);
    os::DestroyWindow(other->Handle);
    EXPECT_FALSE(otherAlive.Alive());

    // The private release message frees its window.
    TestForm* released = MakeForm();
    ZWatch releasedAlive(released);
    os::SendMessage(released->Handle, MsgReleaseWindow, 0, 0);
    EXPECT_FALSE(releasedAlive.Alive());

    // A window owned by another window keeps its object when its native window goes.
    auto* owned = New<TestForm>(main);
    owned->SetBounds(MakeRect(0, 0, 50, 50));
    ASSERT_TRUE(owned->CreateHandle());
    ZWatch ownedAlive(owned);
    const os::Hwnd ownedHandle = owned->Handle;
    os::DestroyWindow(ownedHandle);
    EXPECT_TRUE(ownedAlive.Alive());
    // The object stays usable without its native window and is freed by hand.
    EXPECT_FALSE(owned->NativeExists());
    owned->Free();

    // Freeing an object destroys its native window and forgets the binding.
    TestForm* freed = MakeForm();
    const os::Hwnd freedHandle = freed->Handle;
    freed->Free();
    EXPECT_FALSE(os::IsWindow(freedHandle));
}

// WM_CLOSE on a secondary form frees it and answers 0 without terminating. On the main form it
// sets AppletTerminating and destroys the application window, and with it the main form. It also
// leaves a WM_QUIT in the queue, which the loop drains to find.
TEST_F(WindowTest, ClosingTheMainWindowTerminatesClosingAnotherDestroysIt) {
    StartRunning();
    TestForm* main = MakeForm();
    TestForm* other = MakeForm();
    ZWatch otherAlive(other);
    EXPECT_EQ(os::SendMessage(other->Handle, os::WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(otherAlive.Alive());
    EXPECT_FALSE(AppletTerminating);

    EXPECT_EQ(os::SendMessage(main->Handle, os::WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(AppletTerminating);
    EXPECT_FALSE(os::IsWindow(Applet->Handle));
    EXPECT_FALSE(os::IsWindow(main->Handle)) << "the application window took the windows it owns";
    os::MSG msg;
    bool quit = false;
    while (os::PeekMessage(&msg, os::Hwnd{}, 0, 0, os::PM_REMOVE)) quit = quit || msg.message == os::WM_QUIT;
    EXPECT_TRUE(quit);
}

// The caption reaches the native window text, and an empty caption reads back as empty. The form's
// icon is the application's.
TEST_F(WindowTest, CaptionAndIcon) {
    TestForm* form = MakeForm();
    form->SetCaption("First");
    EXPECT_EQ(form->GetCaption(), "First");
    char text[32] = {};
    os::GetWindowText(form->Handle, text, sizeof text);
    EXPECT_STREQ(text, "First");
    form->SetCaption("");
    EXPECT_EQ(form->GetCaption(), "");
    EXPECT_TRUE(Applet->GetIcon()) << "the program's MAINICON";
    EXPECT_EQ(form->GetIcon(), Applet->GetIcon());
}

TEST_F(WindowTest, ShowWindowFromARestoredOwnerWithoutAPendingCommandAnswersZero) {
    StartRunning();
    TestForm* form = MakeForm();
    // WM_SHOWWINDOW with wParam 1 and SW_PARENTOPENING answers 0 and records no pending show
    // command.
    EXPECT_EQ(os::SendMessage(form->Handle, os::WM_SHOWWINDOW, 1, os::SW_PARENTOPENING), 0);
    EXPECT_EQ(form->PendingShow, 0);
}

}  // namespace
}  // namespace ui::test
