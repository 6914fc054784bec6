// The edit's keys as a table: a state written as text with the caret "|" and the
// selection "[...]", a key (or typed text), the state that must follow. Keys travel
// the real way: injected on the headless display, routed by the keyboard behaviour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/Window.h"
#include "tests/ui/edit/EditFixture.h"
#include "ui/core/XForm.h"

namespace ui::test {
namespace {

// "ab|[cd]e": caret 2, selection 2..4. At one position the marks come in the order
// "]", "|", "[".
std::string Render(const XEdit* e) {
    std::string out;
    const std::int32_t end = e->SelStart + e->SelLength;
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(e->Text.size()); ++i) {
        if (e->SelLength > 0 && i == end) out += ']';
        if (i == e->CaretPos) out += '|';
        if (e->SelLength > 0 && i == e->SelStart) out += '[';
        if (i < static_cast<std::int32_t>(e->Text.size())) out += e->Text[static_cast<std::size_t>(i)];
    }
    return out;
}

struct State {
    std::string text;
    std::int32_t caret = 0;
    std::int32_t selStart = -1;
    std::int32_t selEnd = -1;
};

State Parse(const std::string& s) {
    State st;
    for (char c : s) {
        const auto at = static_cast<std::int32_t>(st.text.size());
        if (c == '|') st.caret = at;
        else if (c == '[') st.selStart = at;
        else if (c == ']') st.selEnd = at;
        else st.text += c;
    }
    return st;
}

class EditKeysTest : public EditTest {
protected:
    EditKeysTest() {
        edit_ = MakeEdit(MakeRect(10, 10, 210, 30));
        edit_->OnChange = NotifyEvent::Bind<&EditKeysTest::Changed>(this);
        Start(edit_);
    }
    void Changed(XObject*) { ++changes_; }
    void Load(const std::string& marked) {
        const State st = Parse(marked);
        edit_->SetText(st.text);
        edit_->SetCaretPos(st.caret);
        if (st.selStart >= 0) {
            edit_->SetSelStart(st.selStart);
            edit_->SetSelLength(st.selEnd - st.selStart);
        }
        ASSERT_EQ(Render(edit_), marked);
        changes_ = 0;
    }
    // "Shift+Left", "Back", "Del", "Home", "End", "Right", "Enter", "type:xy".
    void Do(const std::string& what) {
        if (what.rfind("type:", 0) == 0) {
            Type(what.substr(5));
            return;
        }
        std::string key = what;
        const bool shift = key.rfind("Shift+", 0) == 0;
        if (shift) key = key.substr(6);
        std::uint8_t vk = 0;
        if (key == "Left") vk = os::VK_LEFT;
        else if (key == "Right") vk = os::VK_RIGHT;
        else if (key == "Home") vk = os::VK_HOME;
        else if (key == "End") vk = os::VK_END;
        else if (key == "Back") vk = os::VK_BACK;
        else if (key == "Del") vk = os::VK_DELETE;
        else if (key == "Enter") vk = os::VK_RETURN;
        ASSERT_NE(vk, 0) << what;
        Press(vk, shift);
    }

    XEdit* edit_ = nullptr;
    int changes_ = 0;
};

TEST_F(EditKeysTest, KeyTable) {
    struct Row {
        const char* before;
        const char* key;
        const char* after;
        int changes;  // OnChange events the key raises
    };
    const std::vector<Row> rows = {
        {"abc|", "Back", "ab|", 1},
        {"|abc", "Back", "|abc", 1},                 // nothing to remove, still a change event
        {"ab|c", "Del", "ab|", 1},
        {"abc|", "Del", "abc|", 1},                  // at the end: text and caret stay
        {"a|[bc]d", "Back", "a|d", 1},               // a selection goes as a whole
        {"a[bc]|d", "Del", "a|d", 1},
        {"a[bcd]|ef", "type:X", "aX|ef", 1},         // typing replaces the selection
        {"ab|c", "type:xy", "abxy|c", 2},
        {"ab|c", "Home", "|abc", 0},
        {"ab|c", "End", "abc|", 0},
        {"|abc", "Left", "|abc", 0},
        {"abc|", "Right", "abc|", 0},
        {"a[b]|c", "Left", "a|bc", 0},               // a plain step drops the selection
        {"abcdefg|", "Shift+Left", "abcdef|[g]", 0},
        {"abcdef|[g]", "Shift+Left", "abcde|[fg]", 0},
        {"abcde|[fg]", "Shift+Right", "abcde[f]|g", 0},  // from the old start to the new caret
        {"ab|cd", "Shift+End", "ab[cd]|", 0},
        {"ab|[cd]e", "Shift+Home", "|[abcd]e", 0},   // from 0 to the old end of the selection
        // Whole characters: a two-byte e-acute and a three-byte euro sign.
        {"a\xE2\x82\xAC|b", "Left", "a|\xE2\x82\xAC" "b", 0},
        {"a|\xE2\x82\xAC" "b", "Right", "a\xE2\x82\xAC|b", 0},
        {"a\xE2\x82\xAC|b", "Back", "a|b", 1},
        {"a|\xE2\x82\xAC" "b", "Del", "a|b", 1},
        {"a\xE2\x82\xAC|", "Shift+Left", "a|[\xE2\x82\xAC]", 0},
        {"a|b", "type:\xC3\xA9", "a\xC3\xA9|b", 1},  // two character messages, one character
        {"\xC3\xA9|", "Back", "|", 1},
        // A stray byte is a character of its own.
        {"x\xA9|", "Back", "x|", 1},
    };
    for (const Row& row : rows) {
        Load(row.before);
        Do(row.key);
        EXPECT_EQ(Render(edit_), row.after) << row.before << " + " << row.key;
        EXPECT_EQ(changes_, row.changes) << row.before << " + " << row.key;
        EXPECT_EQ(form_->FocusedControl, edit_) << row.before << " + " << row.key;
    }
}

TEST_F(EditKeysTest, SettersClampAndKeepWholeCharacters) {
    Load("a\xE2\x82\xAC" "b|");
    edit_->SetCaretPos(2);  // inside the euro sign
    EXPECT_EQ(edit_->CaretPos, 1);
    edit_->SetCaretPos(-5);
    EXPECT_EQ(edit_->CaretPos, 0);
    edit_->SetSelStart(1);
    edit_->SetSelLength(1);  // would end inside the euro sign
    EXPECT_EQ(edit_->SelLength, 0);
    edit_->SetSelLength(2);
    EXPECT_EQ(edit_->SelLength, 0);
    edit_->SetSelLength(3);
    EXPECT_EQ(edit_->SelLength, 3);
    edit_->SetSelLength(50);  // cut to the end
    EXPECT_EQ(edit_->SelLength, 4);
    edit_->SetSelLength(-1);
    EXPECT_EQ(edit_->SelLength, 0);
    EXPECT_EQ(edit_->CaretPos, 0);  // the selection setters leave the caret alone
}

TEST_F(EditKeysTest, SetTextChangesOnlyOnANewText) {
    Load("abc|");
    edit_->SetText("abc");
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(Render(edit_), "abc|");
    edit_->SetText("xy");
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(Render(edit_), "|xy");
}

TEST_F(EditKeysTest, ControlCharactersAndAHalfCharacterNeverEnterTheText) {
    Load("ab|");
    Type("\t");
    os::testing::KeyDown(os::VK_SPACE, "\x1b");
    Settle();
    EXPECT_EQ(Render(edit_), "ab|");
    // A lead byte whose sequence breaks off goes in as a character of its own,
    // before what broke it.
    os::testing::KeyDown(os::VK_SPACE, "\xC3z");
    Settle();
    EXPECT_EQ(Render(edit_), "ab\xC3z|");
}

TEST_F(EditKeysTest, EnterLeavesForTheNextControlOrStays) {
    XEdit* second = MakeEdit(MakeRect(10, 40, 210, 60));
    Load("ab|");
    Press(os::VK_RETURN);
    EXPECT_EQ(form_->FocusedControl, second);
    // Without EnterLeaves the key is not the edit's; the focus stays.
    second->Options &= static_cast<std::uint8_t>(~EnterLeaves);
    Press(os::VK_RETURN);
    EXPECT_EQ(form_->FocusedControl, second);
}

TEST_F(EditKeysTest, FocusSelectsAllAndRaisesEnterAndExit) {
    XEdit* second = MakeEdit(MakeRect(10, 40, 210, 60));
    second->SetText("hello");
    second->SetCaretPos(2);
    int enters = 0;
    int exits = 0;
    struct Count {
        int* n;
        void Hit(XObject*) { ++*n; }
    } enter{&enters}, exit{&exits};
    second->OnEnter = NotifyEvent::Bind<&Count::Hit>(&enter);
    second->OnExit = NotifyEvent::Bind<&Count::Hit>(&exit);
    Press(os::VK_TAB);
    EXPECT_EQ(form_->FocusedControl, second);
    EXPECT_EQ(Render(second), "[he|llo]");  // all of it, the caret where it was
    EXPECT_EQ(enters, 1);
    Press(os::VK_TAB);
    EXPECT_EQ(form_->FocusedControl, edit_);
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace ui::test
