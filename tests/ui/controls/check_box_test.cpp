// Check boxes: size, toggling by mouse and keys, the box and its mark in pixels.
#include <gtest/gtest.h>

#include "platform/window/Window.h"
#include "tests/ui/controls/ControlsFixture.h"
#include "ui/controls/XButton.h"
#include "ui/controls/XCheckBox.h"
#include "ui/controls/XLabel.h"

namespace ui::test {
namespace {

// Counts OnCheckedChange calls; the fixture binds Changed to the check box.
struct Changes {
    int Count = 0;
    void Changed(XObject*) { ++Count; }
};

class CheckBoxTest : public ControlsTest {
protected:
    // The check box starts focused, with the button next_ as the next control in focus order,
    // which Space moves to.
    CheckBoxTest() {
        form_ = MakeForm();
        box_ = New<XCheckBox>(form_);
        box_->SetCaption("Slow working");
        box_->MoveTo(MakePoint(20, 20));
        box_->OnCheckedChange = NotifyEvent::Bind<&Changes::Changed>(&changes_);
        next_ = New<XButton>(form_);
        next_->SetCaption("Next");
        next_->MoveTo(MakePoint(200, 20));
        StartRunning();
        form_->SetFocusedControl(box_);
        Settle();
    }
    XForm* form_;
    XCheckBox* box_;
    XButton* next_;
    Changes changes_;
};

// Width is caption width + 4 gap + 12 box + 6, and height is caption height + 6. The box sits at x
// 3, centred vertically: a height of 19 puts it at (19 - 12) / 2 = 3. The caption starts at 3 + 12
// + 4 = 19.
TEST_F(CheckBoxTest, SizeFitsBoxGapAndCaption) {
    const Size e = MeasureText(box_->CaptionLabel->Font, "Slow working");
    EXPECT_EQ(box_->Width(), e.Width + 4 + 12 + 6);
    EXPECT_EQ(box_->Height(), e.Height + 6);
    EXPECT_EQ(box_->BoxPosition, MakePoint(3, (box_->Height() - 12) / 2));
    EXPECT_EQ(box_->CaptionLabel->Left(), 3 + 12 + 4);
}

// Expected change count: 1 on the left press, 0 for the right click, 1 for Enter and 1 for Space,
// 3 in all.
TEST_F(CheckBoxTest, TogglesOnPressEnterAndSpace) {
    const Rect r = box_->GetRectInWindow();
    os::testing::MouseDown(form_->Handle, os::POINT{r.Left + 5, r.Top + 5});
    Settle();
    EXPECT_TRUE(box_->Checked) << "on the press";
    os::testing::MouseUp(form_->Handle, os::POINT{r.Left + 5, r.Top + 5});
    os::testing::Click(form_->Handle, os::POINT{r.Left + 5, r.Top + 5}, os::MouseButton::Right);
    Settle();
    EXPECT_TRUE(box_->Checked) << "right button only focuses";
    os::testing::PressKey(os::VK_RETURN);
    Settle();
    EXPECT_FALSE(box_->Checked);
    EXPECT_EQ(form_->FocusedControl, box_) << "Enter keeps the focus";
    os::testing::PressKey(os::VK_SPACE);
    Settle();
    EXPECT_TRUE(box_->Checked);
    EXPECT_EQ(form_->FocusedControl, next_) << "Space moves on";
    EXPECT_EQ(changes_.Count, 3);
    box_->SetChecked(true);
    // SetChecked with the current value must not raise OnCheckedChange.
    EXPECT_EQ(changes_.Count, 3) << "the same value raises nothing";
}

TEST_F(CheckBoxTest, BoxAndMarkPixels) {
    box_->SetChecked(true);
    Settle();
    const Rect r = box_->GetRectInWindow();
    // The 8x8 inside of the 12x12 box starts 2 pixels in, past the outer and inner ring.
    const int ix = r.Left + box_->BoxPosition.X + 2;  // the inside, within the two rings
    const int iy = r.Top + box_->BoxPosition.Y + 2;
    EXPECT_EQ(Pixel(form_, ix - 2, iy - 2), kShadow) << "sunken: shadow top-left";
    // ix + 9 is box column 11, the last of its 12, so this samples the outer ring's bottom-right
    // corner.
    EXPECT_EQ(Pixel(form_, ix + 9, iy + 9), kHighlight) << "highlight bottom-right";
    // The check mark row by row from iy: '#' is black ink and '.' the white inside.
    const char* rows[] = {"........", "........", "......#.", ".##..##.", ".##.##..", "..###...", "..##....", "........"};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t expected = rows[y][x] == '#' ? 0x000000u : 0xFFFFFFu;
            EXPECT_EQ(Pixel(form_, ix + x, iy + y), expected) << x << "," << y;
        }
    }
    // Disabling turns the inside 0xBFBFBF and moves the focus on to next_. Toggle then leaves
    // Checked true.
    box_->SetEnabled(false);
    Settle();
    EXPECT_EQ(Pixel(form_, ix, iy), 0xBFBFBFu) << "half grey when disabled";
    EXPECT_EQ(form_->FocusedControl, next_);
    box_->Toggle();
    EXPECT_TRUE(box_->Checked) << "a disabled check box ignores Toggle";
}

}  // namespace
}  // namespace ui::test
