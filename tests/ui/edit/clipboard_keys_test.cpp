// The clipboard keys of a focused edit, through the platform clipboard (inside the
// process on the headless display).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clipboard/Clipboard.h"
#include "platform/window/Window.h"
#include "tests/ui/edit/EditFixture.h"
#include "ui/controls/XButton.h"
#include "ui/edit/ClipboardKeys.h"
#include "ui/edit/ClipboardText.h"

namespace ui::test {
namespace {

// Each test gets one edit built by the shared EditTest helpers and passed to Start; Load then puts
// it into the state a row or test needs.
class ClipboardKeysTest : public EditTest {
protected:
    ClipboardKeysTest() {
        edit_ = MakeEdit(MakeRect(10, 10, 210, 30));
        Start(edit_);
    }
    // text, selection start and length, caret.
    void Load(const std::string& text, std::int32_t selStart, std::int32_t selLength, std::int32_t caret) {
        // Text goes in first because the caret and selection setters clamp to the current text;
        // the selection setters leave the caret where SetCaretPos put it.
        edit_->SetText(text);
        edit_->SetCaretPos(caret);
        edit_->SetSelStart(selStart);
        edit_->SetSelLength(selLength);
    }
    XEdit* edit_ = nullptr;
};

// Virtual-key codes of the letters C, V and X, pressed with Ctrl for copy, paste and cut.
constexpr std::uint8_t kC = 0x43, kV = 0x56, kX = 0x58;

TEST_F(ClipboardKeysTest, CopyCutPasteTable) {
    struct Row {
        const char* name;
        const char* clipboardBefore;
        const char* text;
        std::int32_t selStart, selLength, caret;
        std::uint8_t key;
        bool shift, ctrl;
        const char* textAfter;
        std::int32_t caretAfter, selLengthAfter;
        const char* clipboardAfter;
    };
    // Worked rows: "cut" removes "ell" (start 1, length 3) from "hello", giving "ho" with the
    // caret at 1; the CR LF row strips every line break to "/xy", inserts it at 1 in "ab" and
    // leaves the caret at 1 + 3 = 4.
    const std::vector<Row> rows = {
        {"copy", "old", "hello", 1, 3, 4, kC, false, true, "hello", 4, 3, "ell"},
        {"copy of nothing keeps the clipboard", "old", "hello", 2, 0, 2, kC, false, true, "hello", 2, 0, "old"},
        {"cut", "old", "hello", 1, 3, 4, kX, false, true, "ho", 1, 0, "ell"},
        {"Shift+Delete cuts", "old", "hello", 0, 2, 0, os::VK_DELETE, true, false, "llo", 0, 0, "he"},
        {"Shift+Delete without a selection is taken and changes nothing", "old", "hello", 1, 0, 1, os::VK_DELETE, true,
         false, "hello", 1, 0, "old"},
        {"Ctrl+X without a selection changes nothing", "old", "hello", 1, 0, 1, kX, false, true, "hello", 1, 0, "old"},
        {"a pasted path loses its line break at the end", "/tmp/a b\n", "", 0, 0, 0, kV, false, true, "/tmp/a b", 8, 0,
         "/tmp/a b\n"},
        {"...and CR LF ones at both ends and inside", "\r\n/x\r\ny\r\n", "ab", 1, 0, 1, kV, false, true, "a/xyb", 4,
         0, "\r\n/x\r\ny\r\n"},
        {"a paste of line breaks alone changes nothing", "\n", "hello", 1, 3, 4, kV, false, true, "hello", 4, 3, "\n"},
        {"paste at the caret", "XY", "hello", 2, 0, 2, kV, false, true, "heXYllo", 4, 0, "XY"},
        {"paste replaces the selection, caret behind it", "XY", "hello", 1, 3, 4, kV, false, true, "hXYo", 3, 0, "XY"},
        {"Shift+Insert pastes", "\xE2\x82\xAC", "ab", 1, 0, 1, os::VK_INSERT, true, false, "a\xE2\x82\xAC" "b", 4, 0,
         "\xE2\x82\xAC"},
        {"paste of nothing changes nothing", "", "hello", 1, 3, 4, kV, false, true, "hello", 4, 3, ""},
    };
    for (const Row& r : rows) {
        // The clipboard is written again for every row, so no row depends on what the previous one
        // left there.
        ASSERT_TRUE(WriteClipboardText(r.clipboardBefore));
        Load(r.text, r.selStart, r.selLength, r.caret);
        Press(r.key, r.shift, r.ctrl);
        EXPECT_EQ(edit_->Text, r.textAfter) << r.name;
        EXPECT_EQ(edit_->CaretPos, r.caretAfter) << r.name;
        EXPECT_EQ(edit_->SelLength, r.selLengthAfter) << r.name;
        EXPECT_EQ(ReadClipboardText(), r.clipboardAfter) << r.name;
    }
}

// Two Shift+Right presses from caret 1 select "bc" (1..3); pasting "12" over them gives "a12d"
// with the caret at 1 + 2 = 3.
TEST_F(ClipboardKeysTest, PasteAfterShiftSelectionAndUndoOfIt) {
    ASSERT_TRUE(WriteClipboardText("12"));
    Load("abcd", 1, 0, 1);
    Press(os::VK_RIGHT, true);
    Press(os::VK_RIGHT, true);  // "a[bc]|d"
    Press(kV, false, true);
    EXPECT_EQ(edit_->Text, "a12d");
    EXPECT_EQ(edit_->CaretPos, 3);
    // The paste is one change: one undo brings the text and selection before it back,
    // redo the pasted text with the caret behind it.
    Press(0x5A, false, true);
    EXPECT_EQ(edit_->Text, "abcd");
    EXPECT_EQ(edit_->SelStart, 1);
    EXPECT_EQ(edit_->SelLength, 2);
    // Shift added to Ctrl+Z is the redo key.
    Press(0x5A, true, true);
    EXPECT_EQ(edit_->Text, "a12d");
    EXPECT_EQ(edit_->CaretPos, 3);
}

// With the button focused, Ctrl+C and Ctrl+V reach no edit, so both the clipboard and the selected
// text stay as they were.
TEST_F(ClipboardKeysTest, KeysActOnlyOnAFocusedEdit) {
    auto* button = New<XButton>(form_);
    button->SetCaption("Go");
    button->MoveTo(MakePoint(10, 60));
    Load("hello", 0, 5, 0);
    ASSERT_TRUE(WriteClipboardText("keep"));
    button->SetFocused(true);
    // The focus change is processed before the assert checks which control holds it.
    Settle();
    ASSERT_EQ(form_->FocusedControl, button);
    Press(kC, false, true);
    Press(kV, false, true);
    EXPECT_EQ(ReadClipboardText(), "keep");
    EXPECT_EQ(edit_->Text, "hello");
}

// The test runs on its own headless session, without the edit fixture, and opens the clipboard
// itself so that WriteClipboardText finds it held.
TEST(ClipboardText, RefusedWhileAnotherCallerHoldsItOpen) {
    os::testing::HeadlessSession session;
    ASSERT_TRUE(WriteClipboardText("first"));
    ASSERT_TRUE(os::OpenClipboard(os::Hwnd{}));
    EXPECT_FALSE(WriteClipboardText("second"));
    // While the clipboard is held, a read gives the empty string, the same as an empty clipboard;
    // after CloseClipboard the earlier "first" is readable again.
    EXPECT_EQ(ReadClipboardText(), "");
    os::CloseClipboard();
    EXPECT_EQ(ReadClipboardText(), "first");
    // Text with a zero byte ends there, as plain clipboard text does.
    ASSERT_TRUE(WriteClipboardText(std::string("a\0b", 3)));
    EXPECT_EQ(ReadClipboardText(), "a");
}

}  // namespace
}  // namespace ui::test
