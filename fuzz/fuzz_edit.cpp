// Fuzz target of the edit control: random key, mouse and clipboard sequences on a
// real edit of a form on the headless backend, with every companion the program
// installs. After every step the caret and the selection must lie inside the text on
// character boundaries, and after an undo the text must be one the edit held before.
//
// Input: a sequence of steps, one byte each (and a second byte for some):
//   0-15   a key of the table below, with the Shift and Ctrl bits of the next byte
//   16-31  a character typed: ASCII letters and digits, or bytes of é, € and 𝄞
//   32-47  a click at an x position given by the next byte (a quick second click is a
//          double click); 48-55 a drag to the next byte's x; 56-63 time passes
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/display/headless/Testing.h"
#include "platform/window/Window.h"
#include "ui/behaviours/LibrarySession.h"
#include "ui/core/XApplet.h"
#include "ui/core/XForm.h"
#include "ui/edit/CharSteps.h"
#include "ui/edit/XEdit.h"

namespace {

class Form : public ui::XForm {};

void Require(bool condition) {
    if (!condition) std::abort();
}

constexpr std::uint8_t kKeys[16] = {os::VK_LEFT, os::VK_RIGHT, os::VK_HOME, os::VK_END, os::VK_BACK, os::VK_DELETE,
                                    'Z', 'Y', 'C', 'V', 'X', 'A', os::VK_INSERT, os::VK_UP, os::VK_RETURN, os::VK_TAB};
const char* const kTexts[16] = {"a", "b", "Z", "0", " ", "/", "\xC3\xA9", "\xE2\x82\xAC",
                                "\xF0\x9D\x84\x9E", "\xC3", "\x82", "\xAC", "x", ".", "-", "~"};

// Every text the edit ever holds, as its change event reports it (one key may change
// it twice: a held-back byte that turns out not to start a character, then the next).
struct History {
    ui::XEdit* Edit = nullptr;
    std::set<std::string> Seen;
    void Changed(ui::XObject*) { Seen.insert(Edit->Text); }
};

void CheckPositions(ui::XEdit* edit) {
    const auto length = static_cast<std::int32_t>(edit->Text.size());
    const std::int32_t caret = edit->CaretPos;
    const std::int32_t start = edit->SelStart;
    const std::int32_t end = edit->SelStart + edit->SelLength;
    Require(caret >= 0 && caret <= length && ui::SnapToChar(edit->Text, caret) == caret);
    Require(edit->SelLength >= 0 && start >= 0 && end <= length);
    Require(ui::SnapToChar(edit->Text, start) == start && ui::SnapToChar(edit->Text, end) == end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    os::testing::HeadlessSession session;
    ui::LibrarySession library(ui::MouseRoutingPart | ui::KeyboardPart | ui::EditCompanionsPart);
    auto* form = ui::New<Form>(ui::Applet);
    form->SetBounds(ui::MakeRect(100, 100, 100 + 408, 100 + 128));
    auto* edit = ui::New<ui::XEdit>(form);
    edit->SetBounds(ui::MakeRect(10, 10, 210, 32));
    edit->SetText("start");
    form->Show();
    ui::AppletRunning = true;
    form->SetFocusedControl(edit);
    os::testing::RunUntilIdle();

    History history;
    history.Edit = edit;
    history.Seen.insert(edit->Text);
    edit->OnChange = ui::NotifyEvent::Bind<&History::Changed>(&history);
    const os::Hwnd w = form->Handle;
    for (std::size_t k = 0; k < size; ++k) {
        const std::uint8_t op = data[k];
        const std::uint8_t arg = k + 1 < size ? data[k + 1] : 0;
        const std::string before = edit->Text;
        bool undo = false;
        std::set<std::string> earlier;  // the texts held before an undo
        if (op < 16) {
            const bool shift = (arg & 1) != 0;
            const bool ctrl = (arg & 2) != 0;
            ++k;
            undo = ctrl && !shift && kKeys[op] == 'Z';
            if (undo) {
                // A byte held back for a character still to come is settled by the next
                // key, before that key acts: settle it first, so that the texts before
                // the undo are all known.
                os::testing::PressKey(os::VK_SHIFT);
                os::testing::RunUntilIdle();
                earlier = history.Seen;
            }
            if (shift) os::testing::KeyDown(os::VK_SHIFT);
            if (ctrl) os::testing::KeyDown(os::VK_CONTROL);
            os::testing::PressKey(kKeys[op]);
            if (ctrl) os::testing::KeyUp(os::VK_CONTROL);
            if (shift) os::testing::KeyUp(os::VK_SHIFT);
        } else if (op < 32) {
            // One key press that types these bytes (a broken sequence on its own too).
            os::testing::KeyDown('T', kTexts[op - 16]);
            os::testing::KeyUp('T');
        } else if (op < 48) {
            ++k;
            os::testing::Click(w, os::POINT{10 + arg % 200, 20});
        } else if (op < 56) {
            ++k;
            os::testing::MouseDown(w, os::POINT{10 + op % 8 * 25, 20});
            os::testing::MouseMove(w, os::POINT{static_cast<int>(arg) - 20, 20});
            os::testing::MouseUp(w, os::POINT{static_cast<int>(arg) - 20, 20});
        } else if (op < 64) {
            os::testing::AdvanceTime(100u * (op - 55));
        } else {
            continue;
        }
        os::testing::RunUntilIdle();
        CheckPositions(edit);
        // An undo brings back a text the edit held before, exactly.
        if (undo && edit->Text != before) Require(earlier.count(edit->Text) != 0);
    }

    return 0;
}
