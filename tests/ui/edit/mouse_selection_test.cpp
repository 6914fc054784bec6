// Mouse selection: clicks place the caret, drags select, a quick second press
// selects all, a press in an unfocused edit focuses it; all on the fake clock.
#include <gtest/gtest.h>

#include <string>

#include "platform/window/Window.h"
#include "tests/ui/edit/EditFixture.h"
#include "ui/core/MouseRouting.h"
#include "ui/core/XApplet.h"
#include "ui/edit/MouseSelection.h"
#include "ui/paint/XCanvas.h"
#include "ui/paint/XFont.h"

namespace ui::test {
namespace {

class MouseSelectionTest : public EditTest {
protected:
    MouseSelectionTest() {
        edit_ = MakeEdit(MakeRect(10, 10, 210, 30));
        edit_->SetText("hello");
        other_ = MakeEdit(MakeRect(10, 40, 210, 60));
        Start(other_);
    }
    // The form's client x of the boundary before character n of the edit's text (the
    // text starts at the client area's left edge, one pixel inside the frame).
    int XOf(XEdit* e, std::size_t n) {
        XCanvas canvas;
        canvas.Font->Assign(e->Font);
        return e->GetRectInWindow().Left + 1 + e->ScrollX + canvas.TextWidth(e->Text.substr(0, n));
    }
    os::POINT At(int x) { return os::POINT{x, 20}; }
    void Down(int x) {
        os::testing::MouseDown(form_->Handle, At(x));
        Settle();
    }
    void Up(int x) {
        os::testing::MouseUp(form_->Handle, At(x));
        Settle();
    }
    void Move(int x) {
        os::testing::MouseMove(form_->Handle, At(x));
        Settle();
    }
    // The first click only focuses; the second one places the caret.
    void FocusEditAtEnd() {
        for (int i = 0; i < 2; ++i) {
            Down(XOf(edit_, edit_->Text.size()) + 1);
            Up(XOf(edit_, edit_->Text.size()) + 1);
            os::testing::AdvanceTime(1000);  // the next press is no double click
        }
        ASSERT_EQ(form_->FocusedControl, edit_);
        ASSERT_EQ(edit_->CaretPos, static_cast<std::int32_t>(edit_->Text.size()));
    }

    XEdit* edit_ = nullptr;
    XEdit* other_ = nullptr;
};

TEST_F(MouseSelectionTest, APressInAnUnfocusedEditFocusesItAndSelectsAll) {
    edit_->SetCaretPos(1);
    Down(XOf(edit_, 3));
    Up(XOf(edit_, 3));
    EXPECT_EQ(form_->FocusedControl, edit_);
    EXPECT_EQ(edit_->SelStart, 0);
    EXPECT_EQ(edit_->SelLength, 5);
    EXPECT_EQ(edit_->CaretPos, 0);
    EXPECT_EQ(DragEdit(), nullptr);
}

TEST_F(MouseSelectionTest, AClickInTheFocusedEditPlacesTheCaret) {
    FocusEditAtEnd();
    for (std::size_t n : {0u, 2u, 4u}) {
        Down(XOf(edit_, n) + 1);  // a pixel right of the boundary: still nearest to it
        EXPECT_EQ(DragEdit(), edit_);
        Up(XOf(edit_, n) + 1);
        EXPECT_EQ(edit_->CaretPos, static_cast<std::int32_t>(n));
        EXPECT_EQ(edit_->SelLength, 0);
        EXPECT_EQ(os::GetCapture(), os::Hwnd{});
        os::testing::AdvanceTime(1000);
    }
}

TEST_F(MouseSelectionTest, DraggingLeftOfTheAnchorSelectsUpToIt) {
    FocusEditAtEnd();
    Down(XOf(edit_, 4));
    Move(XOf(edit_, 1));
    Up(XOf(edit_, 1));
    EXPECT_EQ(edit_->CaretPos, 1);
    EXPECT_EQ(edit_->SelStart, 1);
    EXPECT_EQ(edit_->SelLength, 3);
}

TEST_F(MouseSelectionTest, BeyondTheEdgesEveryMoveStepsOneCharacter) {
    FocusEditAtEnd();
    Down(XOf(edit_, 3));
    // Left of the window: with the capture the position is negative and must be
    // read as such.
    Move(-5);
    EXPECT_EQ(edit_->CaretPos, 2);
    Move(-6);
    EXPECT_EQ(edit_->CaretPos, 1);
    EXPECT_EQ(edit_->SelStart, 1);
    EXPECT_EQ(edit_->SelLength, 2);
    Move(300);  // right of the edit
    EXPECT_EQ(edit_->CaretPos, 2);
    Up(300);
    EXPECT_EQ(edit_->SelStart, 2);
    EXPECT_EQ(edit_->SelLength, 1);
}

TEST_F(MouseSelectionTest, ASecondPressWithin400MsSelectsAll) {
    FocusEditAtEnd();
    Down(XOf(edit_, 2));
    Up(XOf(edit_, 2));
    os::testing::AdvanceTime(399);
    Down(XOf(edit_, 2));
    EXPECT_EQ(edit_->SelStart, 0);
    EXPECT_EQ(edit_->SelLength, 5);
    EXPECT_EQ(DragEdit(), nullptr);  // a double click starts no drag
    Up(XOf(edit_, 2));
    // 400 ms after the release it is a plain click again.
    os::testing::AdvanceTime(1000);
    Down(XOf(edit_, 2));
    Up(XOf(edit_, 2));
    os::testing::AdvanceTime(400);
    Down(XOf(edit_, 3));
    Up(XOf(edit_, 3));
    EXPECT_EQ(edit_->CaretPos, 3);
    EXPECT_EQ(edit_->SelLength, 0);
}

TEST_F(MouseSelectionTest, PositionsFallOnWholeCharactersAndStars) {
    edit_->SetText("a\xC3\xA9\xE2\x82\xAC" "b");  // a, e-acute, euro, b
    FocusEditAtEnd();
    for (std::size_t at : {1u, 3u, 6u}) {
        Down(XOf(edit_, at));
        Up(XOf(edit_, at));
        EXPECT_EQ(edit_->CaretPos, static_cast<std::int32_t>(at));
        os::testing::AdvanceTime(1000);
    }
    // With stars the pointer is measured on the stars: the third star boundary is
    // the position after the euro sign.
    edit_->Options |= PasswordChars;
    XCanvas canvas;
    canvas.Font->Assign(edit_->Font);
    const int x = edit_->GetRectInWindow().Left + 1 + canvas.TextWidth("***");
    Down(x);
    Up(x);
    EXPECT_EQ(edit_->CaretPos, 6);
}

TEST_F(MouseSelectionTest, AnEditFreedDuringADragIsForgotten) {
    FocusEditAtEnd();
    Down(XOf(edit_, 2));
    ASSERT_EQ(DragEdit(), edit_);
    edit_->Free();
    Move(50);
    Up(50);
    EXPECT_EQ(DragEdit(), nullptr);
    // A press on the other edit focuses it as usual.
    os::testing::MouseDown(form_->Handle, os::POINT{30, 50});
    Settle();
    EXPECT_EQ(form_->FocusedControl, other_);
}

TEST_F(MouseSelectionTest, TheRightButtonStartsNoDrag) {
    FocusEditAtEnd();
    os::testing::MouseDown(form_->Handle, At(XOf(edit_, 1)), os::MouseButton::Right);
    Settle();
    EXPECT_EQ(DragEdit(), nullptr);
    EXPECT_EQ(edit_->CaretPos, 5);
}

TEST_F(MouseSelectionTest, TheRoutingInstalledAfterTheSelectionStillLeavesTheClicksToIt) {
    // Both taken off, then put back in the other order: the selection installs the
    // routing before itself, and a later installation of the routing changes nothing.
    UninstallMouseSelection();
    RemoveHandler(Applet, MessageHandler::Free<&MouseRoutingHandler>());
    InstallMouseSelection();
    InstallMouseRouting();
    FocusEditAtEnd();
    Down(XOf(edit_, 4));
    Move(XOf(edit_, 1));
    Up(XOf(edit_, 1));
    EXPECT_EQ(edit_->SelStart, 1);
    EXPECT_EQ(edit_->SelLength, 3);
}

}  // namespace
}  // namespace ui::test
