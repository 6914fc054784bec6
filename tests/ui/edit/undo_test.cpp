// The undo history: what it stores, how undo and redo walk it, the keys that drive
// it, and that it goes with its edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/Window.h"
#include "tests/ui/edit/EditFixture.h"
#include "ui/edit/XEditUndo.h"
#include "ui/edit/XEditUndoStack.h"

namespace ui::test {
namespace {

class UndoTest : public EditTest {
protected:
    UndoTest() {
        edit_ = MakeEdit(MakeRect(10, 10, 210, 30));
        edit_->OnChange = NotifyEvent::Bind<&UndoTest::Changed>(this);
        Start(edit_);
    }
    void Changed(XObject*) { ++changes_; }
    void Undo() { Press(0x5A, false, true); }
    void Redo() { Press(0x5A, true, true); }
    // The stored texts, the current entry marked with "*".
    std::string History() {
        if (edit_->UndoStack == nullptr) return "none";
        std::string out;
        const auto& entries = edit_->UndoStack->Entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!out.empty()) out += ' ';
            out += entries[i].Text;
            if (static_cast<std::int32_t>(i) == edit_->UndoStack->CurrentIndex) out += '*';
        }
        return out;
    }

    XEdit* edit_ = nullptr;
    int changes_ = 0;
};

TEST_F(UndoTest, UndoAndRedoWalkTheTypedStates) {
    EXPECT_EQ(History(), "none");
    Type("abc");
    EXPECT_EQ(History(), "a ab abc*");  // the empty text is never the first entry
    // Each step: the text after it (Ctrl+Z undo, Ctrl+Shift+Z redo).
    const std::vector<std::pair<bool, std::string>> steps = {
        {false, "ab"}, {false, "a"}, {false, "a"}, {true, "ab"}, {true, "abc"}, {true, "abc"}, {false, "ab"},
    };
    for (const auto& [redo, text] : steps) {
        if (redo) Redo();
        else Undo();
        EXPECT_EQ(edit_->Text, text) << (redo ? "redo" : "undo") << " to " << text;
        EXPECT_EQ(edit_->CaretPos, static_cast<std::int32_t>(text.size())) << text;
    }
    // Typing after an undo drops what was undone.
    Type("X");
    EXPECT_EQ(edit_->Text, "abX");
    EXPECT_EQ(History(), "a ab abX*");
    Redo();
    EXPECT_EQ(edit_->Text, "abX");
}

TEST_F(UndoTest, UndoRaisesChangeOnlyForADifferentText) {
    Type("ab");
    changes_ = 0;
    Undo();
    EXPECT_EQ(changes_, 1);
    Undo();  // at the first entry: "a" again
    EXPECT_EQ(edit_->Text, "a");
    EXPECT_EQ(changes_, 1);
}

TEST_F(UndoTest, KeepsFirstHoldsTheFirstAndTheLatestState) {
    edit_->Options |= UndoKeepsFirst;
    Type("abc");
    EXPECT_EQ(History(), "a abc*");
    Undo();
    EXPECT_EQ(edit_->Text, "a");
}

TEST_F(UndoTest, ProgramSetTextCanBeUndoneAndRestoresSelection) {
    Type("old");
    edit_->SetCaretPos(1);
    edit_->SetSelLength(2);  // "o[ld]" with the caret at 1
    edit_->SetText("new");
    Undo();
    EXPECT_EQ(edit_->Text, "old");
    EXPECT_EQ(edit_->SelStart, 1);
    EXPECT_EQ(edit_->SelLength, 2);
    EXPECT_EQ(edit_->CaretPos, 1);
}

TEST_F(UndoTest, CaretMovesStoreNothingAndOnlyCtrlZIsTaken) {
    Type("ab");
    Press(os::VK_LEFT);
    Press(os::VK_HOME);
    EXPECT_EQ(History(), "a ab*");
    Press(0x5A);  // plain Z types a "z"
    EXPECT_EQ(edit_->Text, "zab");
    Undo();
    EXPECT_EQ(edit_->Text, "ab");
    EXPECT_EQ(edit_->CaretPos, 0);  // the caret of that time: before "ab" it stood at 0
}

TEST_F(UndoTest, HistoryGoesWithTheEditAndTheManagerLeavesNoHooks) {
    Type("a");
    ASSERT_NE(edit_->UndoStack, nullptr);
    edit_->Free();  // the history is freed through the release hook (ASan sees a leak)
    FreeUndoManager();
    EXPECT_FALSE(UndoRecordHook.IsSet());
    EXPECT_FALSE(UndoReleaseHook.IsSet());
    // Without a manager an edit still edits, with no history.
    XEdit* other = MakeEdit(MakeRect(10, 40, 210, 60));
    other->SetFocused(true);
    Type("q");
    EXPECT_EQ(other->Text, "q");
    EXPECT_EQ(other->UndoStack, nullptr);
    Undo();
    EXPECT_EQ(other->Text, "q");
}

}  // namespace
}  // namespace ui::test
