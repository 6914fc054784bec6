/*
 * Handles key-down messages of forms whose focused control is an edit. Copy writes the selected
 * bytes to the clipboard; cut copies and then replaces the selection with nothing. Paste reads the
 * clipboard's text, strips line breaks and replaces the selection with it. ReplaceSelection builds
 * the new text and records undo before it assigns the text and notifies.
 */
#include "ui/edit/ClipboardKeys.h"

#include "platform/window/Window.h"
#include "ui/core/XApplet.h"
#include "ui/core/XForm.h"
#include "ui/edit/CharSteps.h"
#include "ui/edit/ClipboardText.h"
#include "ui/edit/SingleLine.h"
#include "ui/edit/XEdit.h"

namespace ui {

namespace {

constexpr std::uint32_t kKeyC = 0x43;
constexpr std::uint32_t kKeyV = 0x56;
constexpr std::uint32_t kKeyX = 0x58;

MessageHandler Handler() { return MessageHandler::Free<&ClipboardKeyHandler>(); }

// GetKeyState returns a negative value while the key is down.
bool Held(int key) { return os::GetKeyState(key) < 0; }

}  // namespace

void InstallClipboardKeys() {
    if (Applet == nullptr || IsHandlerInstalled(Applet, Handler())) return;
    InstallHandler(Applet, Handler());
}

bool CopySelection(XEdit* edit) {
    if (edit->SelLength <= 0) return false;
    return WriteClipboardText(edit->Text.substr(static_cast<std::size_t>(edit->SelStart),
                                                static_cast<std::size_t>(edit->SelLength)));
}

void ReplaceSelection(XEdit* edit, const std::string& text) {
    const auto n = static_cast<std::int32_t>(text.size());
    const std::int32_t selStart = edit->SelStart;
    const std::int32_t selEnd = selStart + edit->SelLength;
    std::int32_t p = edit->CaretPos;
    // The caret is mapped into the text without the selection. Before the selection it stays,
    // inside it moves to the start, and after it shifts left by the removed length. Example:
    // selection 2..5 and caret 7 give 4; inserting 2 bytes then puts the caret at 6.
    if (p >= selStart) p = p < selEnd ? selStart : p - edit->SelLength;
    const std::string merged = edit->Text.substr(0, static_cast<std::size_t>(selStart)) + text +
                               edit->Text.substr(static_cast<std::size_t>(selEnd));
    // Snapping forward keeps the caret off the middle of a character that the inserted bytes may
    // have formed with the bytes behind them.
    const std::int32_t caret = SnapToCharAfter(merged, p + n);
    // As SetText, but with the caret in its final place before the change is
    // recorded: one undo step takes the whole paste or cut back.
    edit->RecordUndo();
    // A result equal to the old text only moves the caret; no change is notified.
    if (merged == edit->Text) {
        edit->SetCaretPos(caret);
        return;
    }
    edit->Text = merged;
    edit->SetCaretPos(caret);
    edit->NotifyChange();
}

void ClipboardKeyHandler(XWindow* sender, os::WindowMessage& message, os::Lresult&, bool& handled) {
    auto* form = dynamic_cast<XForm*>(sender);
    if (form == nullptr || message.Msg != os::WM_KEYDOWN) return;
    auto* edit = dynamic_cast<XEdit*>(form->FocusedControl);
    if (edit == nullptr) return;
    const auto key = static_cast<std::uint32_t>(message.WParam);
    const bool ctrl = Held(os::VK_CONTROL);
    const bool shift = Held(os::VK_SHIFT);
    if (ctrl && key == kKeyC) {
        CopySelection(edit);
    } else if ((shift && key == os::VK_DELETE) || (ctrl && key == kKeyX)) {
        if (edit->SelLength <= 0) {
            // A cut of nothing: the key is taken and the text stays (Shift+Delete must
            // not go on to delete a character as a plain Delete).
            handled = true;
        } else if (CopySelection(edit)) {
            // The selection is removed only when the copy succeeded, so a failed clipboard write
            // loses no text.
            ReplaceSelection(edit, std::string());
            handled = true;
        }
    } else if ((shift && key == os::VK_INSERT) || (ctrl && key == kKeyV)) {
        // Line breaks are dropped before pasting, and an empty result leaves the text as it is.
        const std::string text = WithoutLineBreaks(ReadClipboardText());
        if (!text.empty()) ReplaceSelection(edit, text);
    }
}

}  // namespace ui
