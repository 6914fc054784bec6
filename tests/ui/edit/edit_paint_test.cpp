// How an edit looks: its frame, background, selection colours (focused, dimmed,
// hidden), where the caret stands for empty, starred and scrolled text.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/Testing.h"
#include "platform/window/Window.h"
#include "tests/ui/edit/EditFixture.h"
#include "ui/paint/XCanvas.h"
#include "ui/paint/XFont.h"

namespace ui::test {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSelection = 0x800000;        // the highlight colour
constexpr std::uint32_t kDimmedSelection = 0xBF7F7F;  // highlight blended with white

class EditPaintTest : public EditTest {
protected:
    EditPaintTest() {
        edit_ = MakeEdit(MakeRect(10, 10, 210, 30));
        other_ = MakeEdit(MakeRect(10, 40, 210, 60));
    }
    int Width(const std::string& text) {
        XCanvas canvas;
        canvas.Font->Assign(edit_->Font);
        return canvas.TextWidth(text);
    }
    // Saves the form's picture to look at (build/test-pictures/NAME.png).
    void Snapshot(const char* name) {
        os::testing::SavePng(*os::testing::ClientPixels(form_->Handle),
                             os::testing::PicturePath(std::string(name) + ".png"));
    }
    XEdit* edit_ = nullptr;
    XEdit* other_ = nullptr;
};

TEST_F(EditPaintTest, FrameBackgroundAndTheCaretOfAnEmptyEdit) {
    Start(edit_);
    // A lowered ring: shadow at the top and left, highlight at the bottom and right.
    EXPECT_EQ(Pixel(form_, 10, 10), kShadow);
    EXPECT_EQ(Pixel(form_, 10, 20), kShadow);
    EXPECT_EQ(Pixel(form_, 209, 20), kHighlight);
    EXPECT_EQ(Pixel(form_, 100, 29), kHighlight);
    // Inside: the window colour, the caret two pixels right of the text origin.
    EXPECT_EQ(Pixel(form_, 11, 11), kWhite);
    EXPECT_EQ(Pixel(form_, 208, 28), kWhite);
    EXPECT_EQ(edit_->CaretPoint, MakePoint(13, 11));
    EXPECT_EQ(Pixel(form_, 13, 15), 0x000000u);
    EXPECT_EQ(Pixel(form_, 14, 27), 0x000000u);
    EXPECT_EQ(Pixel(form_, 15, 15), kWhite);
    // Outside the edit the form's face.
    EXPECT_EQ(Pixel(form_, 9, 9), kFace);
}

TEST_F(EditPaintTest, SelectionColoursFocusedDimmedAndHidden) {
    edit_->SetText("WWWW");
    Start(other_);
    edit_->SetSelStart(1);
    edit_->SetSelLength(2);
    Settle();
    // A pixel at the top of the cell, inside the selected "WW": only background.
    const int x = 11 + Width("W") + Width("W") / 2;
    const int outside = 11 + Width("WWWW") + 4;
    EXPECT_EQ(Pixel(form_, x, 12), kDimmedSelection);
    EXPECT_EQ(Pixel(form_, outside, 12), kWhite);
    edit_->Options |= HideInactiveSelection;
    edit_->Invalidate();
    Settle();
    EXPECT_EQ(Pixel(form_, x, 12), kWhite);
    edit_->Options = static_cast<std::uint8_t>(edit_->Options & ~(HideInactiveSelection | DimInactiveSelection));
    edit_->Invalidate();
    Settle();
    EXPECT_EQ(Pixel(form_, x, 12), kSelection);
    edit_->Options |= DimInactiveSelection;
    edit_->SetFocused(true);  // selects all of it
    Settle();
    EXPECT_EQ(Pixel(form_, x, 12), kSelection);
    EXPECT_EQ(Pixel(form_, 14, 12), kSelection);  // right of the caret at 11, 12
    Snapshot("edit-selection");
}

TEST_F(EditPaintTest, StarsAreMeasuredForTheCaret) {
    edit_->Options |= PasswordChars;
    edit_->SetText("a\xE2\x82\xAC" "b");  // three characters
    Start(edit_);
    Press(os::VK_END);
    EXPECT_EQ(edit_->CaretPoint.X, 11 + Width("***"));
    Press(os::VK_LEFT);
    EXPECT_EQ(edit_->CaretPoint.X, 11 + Width("**"));
    EXPECT_EQ(edit_->DisplayText(), "***");
}

TEST_F(EditPaintTest, LongTextScrollsSoThatTheCaretStaysInside) {
    edit_->SetBounds(MakeRect(10, 10, 74, 30));  // 64 wide: margin 8
    Start(edit_);
    Type("abcdefghijklmnopqrstuvwxyz");
    const int right = edit_->GetRectInWindow().Right;
    EXPECT_LT(edit_->ScrollX, 0);
    EXPECT_EQ(edit_->CaretPoint.X, 10 + 64 - 8 + 1);  // Width - caret - margin, from the client's left
    EXPECT_LE(edit_->CaretPoint.X + CaretWidth, right);
    Snapshot("edit-scrolled");
    // Back at the start the text is in its place again.
    Press(os::VK_HOME);
    EXPECT_EQ(edit_->ScrollX, 0);
    EXPECT_EQ(edit_->CaretPoint.X, 11);
    // Stepping left from the end keeps the caret eight pixels inside the left edge.
    Press(os::VK_END);
    for (int i = 0; i < 12; ++i) Press(os::VK_LEFT);
    EXPECT_GE(edit_->CaretPoint.X, 11 + 8);
}

TEST_F(EditPaintTest, ANarrowFirstCharacterDoesNotPushTheTextRight) {
    edit_->SetBounds(MakeRect(10, 10, 74, 30));
    Start(edit_);
    Type("i");
    EXPECT_EQ(edit_->ScrollX, 0);
    EXPECT_EQ(edit_->CaretPoint.X, 11 + Width("i"));
    Press(os::VK_HOME);
    EXPECT_EQ(edit_->CaretPoint.X, 11);
}

}  // namespace
}  // namespace ui::test
