#pragma once
// The controls fixture with the edit companions installed in the start-up's order
// (caret, mouse selection, clipboard keys, undo), a shown form and helpers to type
// and click as a user does.
#include <string>

#include "tests/ui/controls/ControlsFixture.h"
#include "ui/edit/XEdit.h"

namespace ui::test {

class EditTest : public ControlsTest {
protected:
    EditTest();

    // An edit on form_ at r (client coordinates of the form).
    XEdit* MakeEdit(Rect r);
    // Starts the loop's state and focuses the first focus stop, then settles.
    void Start(XControl* focus);
    // Types the text through the keyboard as its bytes (one character message each).
    void Type(const std::string& text);
    // Presses a key (down and up) with Shift and Ctrl held as asked.
    void Press(std::uint8_t key, bool shift = false, bool ctrl = false);

    TestForm* form_ = nullptr;
};

}  // namespace ui::test
