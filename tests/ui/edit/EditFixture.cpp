/*
 * Helpers for the edit tests. The constructor installs the control parts with the edit companions
 * and makes form_, and MakeEdit places an edit on that form. Start, Type and Press then drive the
 * running loop, and each of them ends with Settle so the test sees the finished result.
 */
#include "tests/ui/edit/EditFixture.h"

#include "platform/window/Window.h"
#include "ui/edit/CharSteps.h"

namespace ui::test {

EditTest::EditTest() : ControlsTest(kControlParts | EditCompanionsPart) { form_ = MakeForm(); }

XEdit* EditTest::MakeEdit(Rect r) {
    auto* edit = New<XEdit>(form_);
    edit->SetBounds(r);
    return edit;
}

void EditTest::Start(XControl* focus) {
    StartRunning();
    // Focus is given only when a control is passed, and only after the loop state has started.
    if (focus != nullptr) focus->SetFocused(true);
    Settle();
}

void EditTest::Type(const std::string& text) {
    // One key press per character, which types all the bytes of that character.
    for (std::int32_t at = 0; at < static_cast<std::int32_t>(text.size());) {
        // NextCharPos gives where the following character starts, so a character of several bytes
        // is sent whole with one VK_SPACE press that only carries its text.
        const std::int32_t next = NextCharPos(text, at);
        os::testing::KeyDown(os::VK_SPACE, text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(next - at)));
        os::testing::KeyUp(os::VK_SPACE);
        at = next;
    }
    Settle();
}

void EditTest::Press(std::uint8_t key, bool shift, bool ctrl) {
    if (shift) os::testing::KeyDown(os::VK_SHIFT);
    if (ctrl) os::testing::KeyDown(os::VK_CONTROL);
    os::testing::PressKey(key);
    // Modifiers are released in the reverse order of pressing.
    if (ctrl) os::testing::KeyUp(os::VK_CONTROL);
    if (shift) os::testing::KeyUp(os::VK_SHIFT);
    Settle();
}

}  // namespace ui::test
