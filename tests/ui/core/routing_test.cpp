// Mouse and keyboard routing to windowless controls and focus navigation, on the
// headless backend with real input: targets, coordinates, capture, claiming, the
// focus order, and controls that stop taking input or free their form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/Window.h"
#include "tests/ui/core/UiFixture.h"
#include "ui/behaviours/Keyboard.h"
#include "ui/core/MouseRouting.h"

namespace ui::test {
namespace {

using Log = std::vector<std::string>;
// Colour passed to MakeControl only so that the following argument can be given; that argument
// makes the control a focus stop.
constexpr ColorValue kDefault = 0x00FF0000;

// This is global because the handler is a free function. Any mouse message that reaches the
// handler was left unclaimed by the routing.
int unclaimedMouse = 0;
void CountsUnclaimedMouse(XWindow*, os::WindowMessage& m, os::Lresult&, bool&) {
    // Counts every message numbered from WM_MOUSEMOVE to WM_MOUSEWHEEL inclusive.
    if (m.Msg >= os::WM_MOUSEMOVE && m.Msg <= os::WM_MOUSEWHEEL) ++unclaimedMouse;
}

// Takes the mouse while a button is held, as a pressed button does.
class Capturing : public TestControl {
public:
    void MouseDown(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) override {
        // The base call logs the press first, so the log shows it before any move the capture
        // delivers.
        TestControl::MouseDown(button, shift, x, y);
        // From here on, moves and the release go to this control even outside its rectangle or
        // outside the form.
        CaptureMouse();
    }
    void MouseUp(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) override {
        TestControl::MouseUp(button, shift, x, y);
        // Released only after logging, so the release itself still arrives through the capture.
        // Afterwards both CaptureControl and the platform capture are empty.
        ReleaseMouse();
    }
};

// Frees its form when clicked, as a "Close" button would.
class FreesFormOnClick : public TestControl {
public:
    // Frees the form, and this control with it, while the routing is still handling the release.
    // The routing must touch neither of them afterwards.
    void MouseUp(std::uint8_t, std::uint8_t, std::int32_t, std::int32_t) override { FindForm()->Free(); }
};

class RoutingTest : public UiTest {
protected:
    RoutingTest() {
        // Installed before the routing, so it only counts what the routing does not claim.
        InstallHandler(Applet, MessageHandler::Free<&CountsUnclaimedMouse>());  // runs after the routing
        InstallMouseRouting();
        InstallKeyboard();
        // Reset here because the counter is global and would otherwise carry counts over from the
        // previous test.
        unclaimedMouse = 0;
        form_ = MakeForm();
        StartRunning();
    }
    void Click(int x, int y, os::MouseButton button = os::MouseButton::Left) {
        // Presses and releases at a point in the form's client coordinates. Running until idle
        // lets the routing finish before the test checks any log.
        os::testing::Click(form_->Handle, os::POINT{x, y}, button);
        os::testing::RunUntilIdle();
    }
    void Press(std::uint8_t key) {
        os::testing::PressKey(key);
        os::testing::RunUntilIdle();
    }
    void PressWith(std::uint8_t modifier, std::uint8_t key) {
        // The modifier is held only around the key, so it is up again before the focus is checked.
        os::testing::KeyDown(modifier);
        os::testing::PressKey(key);
        os::testing::KeyUp(modifier);
        os::testing::RunUntilIdle();
    }
    TestForm* form_;
};

// The box starts at 10,10, so 15,15 arrives there as 5,5. The point 35,45 is 25,35 in the box,
// which lies inside inner (20,30 to 60,70), so inner gets 5,5 and the box then gets the same event
// at 25,35. The number after the event name is the button: 0 for left, 1 for right.
TEST_F(RoutingTest, ClicksReachTheDeepestEnabledControlInItsOwnCoordinates) {
    TestControl* box = MakeControl(form_, MakeRect(10, 10, 110, 110));
    TestControl* inner = MakeControl(box, MakeRect(20, 30, 60, 70));
    Click(15, 15);
    Click(35, 45, os::MouseButton::Right);
    EXPECT_EQ(box->Log, (Log{"down 0 5,5", "up 0 5,5", "down 1 25,35", "up 1 25,35"})) << "it passes them on";
    EXPECT_EQ(inner->Log, (Log{"down 1 5,5", "up 1 5,5"}));
    inner->SetEnabled(false);
    box->Log.clear();
    Click(35, 45);
    // Still only the two entries of the earlier right click.
    EXPECT_EQ(inner->Log.size(), 2u) << "a disabled control gets nothing";
    EXPECT_EQ(box->Log, (Log{"down 0 25,35", "up 0 25,35"}));
    EXPECT_EQ(unclaimedMouse, 0) << "presses and releases are claimed";
    Click(300, 150);
    EXPECT_EQ(unclaimedMouse, 0) << "also over no control";
    // A plain move, unlike a click, is passed on unclaimed when no control lies under it, so the
    // counter reaches 1.
    os::testing::MouseMove(form_->Handle, os::POINT{300, 150});
    os::testing::RunUntilIdle();
    EXPECT_EQ(unclaimedMouse, 1) << "a move over no control is left alone";
}

// The button spans 10,10 to 50,30. The press at 20,20 logs 10,10, and the move to 200,100 logs
// 190,90 although that point lies outside the button. The release far off the form still reaches
// the button; its coordinates are not checked, only that it is a left release.
TEST_F(RoutingTest, ACapturingControlGetsTheMouseOutsideItsRectangleAndOutsideTheForm) {
    auto* button = new Capturing();
    button->Create(form_);
    button->SetBounds(MakeRect(10, 10, 50, 30));
    os::testing::MouseDown(form_->Handle, os::POINT{20, 20});
    os::testing::MouseMove(form_->Handle, os::POINT{200, 100});
    os::testing::RunUntilIdle();
    // The press has already set the capture, before any release.
    EXPECT_EQ(form_->CaptureControl, button);
    os::testing::MouseUpOnScreen(os::POINT{900, 700});  // far outside the form
    os::testing::RunUntilIdle();
    ASSERT_EQ(button->Log.size(), 3u);
    EXPECT_EQ(button->Log[0], "down 0 10,10");
    EXPECT_EQ(button->Log[1], "move 1 190,90");
    EXPECT_EQ(button->Log[2].substr(0, 5), "up 0 ") << "released once";
    EXPECT_EQ(form_->CaptureControl, nullptr);
    EXPECT_FALSE(os::GetCapture());
}

// Each platform flag maps to one shift bit. The last case expects the three flags together to give
// one combined byte.
TEST_F(RoutingTest, MouseShiftStateBits) {
    struct Case {
        std::uint32_t flags;
        std::uint8_t shift;
    } cases[] = {
        {os::MK_LBUTTON, ShiftLeftButton}, {os::MK_RBUTTON, ShiftRightButton},
        {os::MK_MBUTTON, ShiftMiddleButton}, {os::MK_SHIFT, ShiftShift},
        {os::MK_CONTROL, ShiftCtrl},         {os::MK_LBUTTON | os::MK_SHIFT | os::MK_CONTROL, 0x19},
    };
    for (const Case& c : cases) EXPECT_EQ(MouseShiftState(c.flags), c.shift) << c.flags;
}

// Tab numbers go only to focus stops, in creation order across the tree, so c2 inside box gets 2,
// between c1 and c3. From c1 the steps go: Tab to c2, then c3, then back to c1; Shift+Tab from c1
// to c3; Left back to c2 and Down on to c3; Home and End to the first and last stop; PageUp from
// c3 to c2. Ctrl+Tab and Shift+Left leave the focus where it is.
TEST_F(RoutingTest, TabAndArrowsFollowTabNumbersAndSkipWhatCannotTakeInput) {
    TestControl* c1 = MakeControl(form_, MakeRect(0, 0, 10, 10), kDefault, true);
    MakeControl(form_, MakeRect(20, 0, 30, 10));  // no focus stop
    TestControl* box = MakeControl(form_, MakeRect(40, 0, 90, 50));
    TestControl* c2 = MakeControl(box, MakeRect(0, 0, 10, 10), kDefault, true);
    TestControl* c3 = MakeControl(form_, MakeRect(100, 0, 110, 10), kDefault, true);
    EXPECT_EQ(c1->TabNumber, 1);
    EXPECT_EQ(c2->TabNumber, 2);
    EXPECT_EQ(c3->TabNumber, 3);
    // Starts at the first stop without a key press.
    form_->MoveFocus(os::VK_HOME);
    EXPECT_EQ(form_->FocusedControl, c1);
    struct Step {
        std::uint8_t modifier;
        std::uint8_t key;
        TestControl* expected;
    } steps[] = {
        {0, os::VK_TAB, c2},          {0, os::VK_TAB, c3},        {0, os::VK_TAB, c1},  // wraps
        {os::VK_SHIFT, os::VK_TAB, c3}, {0, os::VK_LEFT, c2},     {0, os::VK_DOWN, c3},
        {0, os::VK_HOME, c1},         {0, os::VK_END, c3},        {0, os::VK_PRIOR, c2},
        {os::VK_CONTROL, os::VK_TAB, c2},  // not navigation
        {os::VK_SHIFT, os::VK_LEFT, c2},   // Shift+Left is not in the table
    };
    for (const Step& s : steps) {
        if (s.modifier != 0) PressWith(s.modifier, s.key);
        else Press(s.key);
        EXPECT_EQ(form_->FocusedControl, s.expected) << "key " << int(s.key) << " with " << int(s.modifier);
    }
    // The last step left the focus on c2, which is inside box. Hiding the box clears the focus
    // rather than moving it on.
    box->SetVisible(false);
    EXPECT_EQ(form_->FocusedControl, nullptr) << "hiding the container of the focused control";
    Press(os::VK_TAB);
    EXPECT_EQ(form_->FocusedControl, c1) << "from no focus, Tab goes to the first stop";
    Press(os::VK_TAB);
    EXPECT_EQ(form_->FocusedControl, c3) << "controls in hidden containers are no stops";
    // With c1 disabled, Tab from c3 wraps around and lands on c3 again.
    c1->SetEnabled(false);
    Press(os::VK_TAB);
    EXPECT_EQ(form_->FocusedControl, c3) << "the only stop left";
}

// edit handles Left and Tab itself. 'A' pressed without Shift logs key code 65, the character a in
// lowercase, and the key release. Left (37) is logged and kept by edit. Right is not used, so the
// form moves the focus on to next.
TEST_F(RoutingTest, KeysAndCharactersGoToTheFocusedControlWhichMayKeepThem) {
    TestControl* edit = MakeControl(form_, MakeRect(0, 0, 10, 10), kDefault, true);
    TestControl* next = MakeControl(form_, MakeRect(20, 0, 30, 10), kDefault, true);
    edit->Consumes = {os::VK_LEFT, os::VK_TAB};
    form_->SetFocusedControl(edit);
    os::testing::PressKey('A');
    os::testing::RunUntilIdle();
    Press(os::VK_LEFT);
    Press(os::VK_RIGHT);
    EXPECT_EQ(form_->FocusedControl, next) << "Right was not used: it moves the focus";
    ASSERT_GE(edit->Log.size(), 5u);
    EXPECT_EQ(edit->Log[0], "key 65 0");
    EXPECT_EQ(edit->Log[1], "char a");
    EXPECT_EQ(edit->Log[2], "keyup 65");
    EXPECT_EQ(edit->Log[3], "key 37 0");
    // Focus is put back on edit, since Right moved it away.
    form_->SetFocusedControl(edit);
    Press(os::VK_TAB);
    EXPECT_EQ(form_->FocusedControl, edit) << "a control that uses Tab keeps the focus";
}

// Disabling box moves the focus out of inside to the next stop, other. Freeing a control that
// holds both the capture and the focus clears both without moving the focus anywhere. The later
// key press must reach no control at all.
TEST_F(RoutingTest, ControlsThatStopTakingInputLoseFocusAndCapture) {
    TestControl* box = MakeControl(form_, MakeRect(0, 0, 100, 100));
    TestControl* inside = MakeControl(box, MakeRect(0, 0, 10, 10), kDefault, true);
    TestControl* other = MakeControl(form_, MakeRect(200, 0, 210, 10), kDefault, true);
    form_->SetFocusedControl(inside);
    box->SetEnabled(false);
    EXPECT_EQ(form_->FocusedControl, other) << "disabling a container moves the focus out of it";
    box->SetEnabled(true);
    form_->SetFocusedControl(inside);
    inside->CaptureMouse();
    inside->Free();
    EXPECT_EQ(form_->CaptureControl, nullptr);
    EXPECT_EQ(form_->FocusedControl, nullptr) << "a freed focused control leaves the form without focus";
    os::testing::PressKey('B');
    os::testing::RunUntilIdle();  // no key reaches the freed control (the sanitizer build checks)
}

// ZWatch observes the form. The click frees the form during the release, and the run until idle
// inside Click must then finish without touching the form.
TEST_F(RoutingTest, AClickThatFreesTheFormTouchesNothingAfterwards) {
    auto* closer = new FreesFormOnClick();
    closer->Create(form_);
    closer->SetBounds(MakeRect(10, 10, 50, 30));
    ZWatch alive(form_);
    Click(20, 20);
    EXPECT_FALSE(alive.Alive());
}

// A focus stop added inside another focus stop takes over its number, leaving the container at 0.
// Freeing the child hands number 1, and the focus, back to the container.
TEST_F(RoutingTest, FocusStopsTakeOverTheirContainersNumberAndGiveItBack) {
    TestControl* container = MakeControl(form_, MakeRect(0, 0, 100, 100), kDefault, true);
    EXPECT_EQ(container->TabNumber, 1);
    TestControl* child = MakeControl(container, MakeRect(0, 0, 10, 10), kDefault, true);
    EXPECT_EQ(child->TabNumber, 1);
    EXPECT_EQ(container->TabNumber, 0);
    form_->SetFocusedControl(child);
    child->Free();
    EXPECT_EQ(container->TabNumber, 1);
    EXPECT_EQ(form_->FocusedControl, container);
}

}  // namespace
}  // namespace ui::test
