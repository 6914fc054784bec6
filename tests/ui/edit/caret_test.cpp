// The caret: drawn by inversion where the edit says, blinking 600 ms on and 400 ms
// off on the fake clock, restarted by typing, gone with the window's focus.
#include <gtest/gtest.h>

#include "platform/window/Window.h"
#include "tests/ui/edit/EditFixture.h"
#include "ui/controls/XButton.h"
#include "ui/core/ZTimer.h"
#include "ui/edit/Caret.h"

namespace ui::test {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

class CaretTest : public EditTest {
protected:
    CaretTest() {
        edit_ = MakeEdit(MakeRect(10, 10, 210, 30));
        edit_->SetText("ab");
        Start(edit_);
        Press(os::VK_END);
    }
    // Two pixels of the caret's column that no glyph of "ab" touches: near the top
    // of the cell and below the baseline.
    bool CaretShown() {
        const Point p = edit_->CaretPoint;
        const std::uint32_t top = Pixel(form_, p.X, p.Y + 1);
        const std::uint32_t low = Pixel(form_, p.X + 1, p.Y + 16);
        EXPECT_EQ(top, low) << "half a caret";
        EXPECT_TRUE(top == kBlack || top == kWhite) << std::hex << top;
        return top == kBlack;
    }
    void Wait(std::uint32_t ms) {
        os::testing::AdvanceTime(ms);
        Settle();
    }
    XEdit* edit_ = nullptr;
};

TEST_F(CaretTest, BlinksSixHundredOnFourHundredOff) {
    ASSERT_EQ(os::GetFocus(), form_->Handle);
    EXPECT_TRUE(CaretShown());
    // The caret stands behind the text, in the client area.
    EXPECT_GT(edit_->CaretPoint.X, 11);
    EXPECT_EQ(edit_->CaretPoint.Y, 11);
    // (time to wait, shown afterwards)
    const std::pair<std::uint32_t, bool> rhythm[] = {
        {599, true}, {1, false}, {399, false}, {1, true}, {599, true}, {1, false}, {400, true},
    };
    for (const auto& [ms, shown] : rhythm) {
        Wait(ms);
        EXPECT_EQ(CaretShown(), shown) << "after " << ms;
    }
}

TEST_F(CaretTest, TypingShowsTheCaretAtOnceAndRestartsItsPeriod) {
    Wait(600);
    ASSERT_FALSE(CaretShown());
    Type("c");
    EXPECT_TRUE(CaretShown());
    Wait(599);
    EXPECT_TRUE(CaretShown());
    Wait(1);
    EXPECT_FALSE(CaretShown());
}

TEST_F(CaretTest, AWindowWithoutTheKeyboardFocusShowsNoCaretAndStopsTheTimer) {
    ASSERT_TRUE(CaretShown());
    os::testing::UserFocuses(form_->Handle, false);
    Settle();
    EXPECT_FALSE(CaretShown());
    EXPECT_FALSE(BlinkTimer->Enabled);
    Wait(2000);
    EXPECT_FALSE(CaretShown());
    os::testing::UserFocuses(form_->Handle, true);
    Settle();
    EXPECT_TRUE(CaretShown());
    EXPECT_TRUE(BlinkTimer->Enabled);
}

TEST_F(CaretTest, FocusOnAButtonLeavesNoCaretBehind) {
    auto* button = New<XButton>(form_);
    button->SetCaption("Go");
    button->MoveTo(MakePoint(10, 60));
    Settle();
    const Point where = edit_->CaretPoint;
    Press(os::VK_TAB);
    ASSERT_EQ(form_->FocusedControl, button);
    EXPECT_EQ(Pixel(form_, where.X, where.Y + 1), kWhite);
    EXPECT_EQ(CaretForm(), form_);
    Wait(1000);  // the ticks repaint the button; nothing else changes
    EXPECT_EQ(Pixel(form_, where.X, where.Y + 1), kWhite);
}

TEST_F(CaretTest, CaretsCanBeSwitchedOff) {
    SetCaretEnabled(false);
    edit_->Invalidate();
    Settle();
    EXPECT_FALSE(CaretShown());
    // A request with size 0,0 and show false switches carets off for the program.
    SetCaretEnabled(true);
    Point p = edit_->CaretPoint;
    Point none{0, 0};
    DrawCaret(edit_, p, none, false);
    EXPECT_FALSE(CaretEnabled);
    SetCaretEnabled(true);
    Type("x");
    EXPECT_TRUE(CaretShown());
}

TEST_F(CaretTest, AFreedFormIsForgotten) {
    ASSERT_EQ(CaretForm(), form_);
    form_->Free();
    form_ = nullptr;
    EXPECT_EQ(CaretForm(), nullptr);
    os::testing::AdvanceTime(2000);  // ticks must not reach the freed form
    Settle();
}

}  // namespace
}  // namespace ui::test
