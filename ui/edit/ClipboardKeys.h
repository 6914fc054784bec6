#pragma once
// The clipboard keys of the focused edit of any form: Ctrl+C copies, Ctrl+X and
// Shift+Delete cut, Ctrl+V and Shift+Insert paste plain text. One handler on the
// application object; the start-up installs it after the mouse selection and before
// the undo manager, so it sees key presses before the keyboard routing.
#include <string>

#include "platform/window/Types.h"
#include "ui/core/HandlerChain.h"

namespace ui {

class XEdit;

void InstallClipboardKeys();
void ClipboardKeyHandler(XWindow* sender, os::WindowMessage& message, os::Lresult& result, bool& handled);
// Puts the edit's selected text on the clipboard. Nothing selected: the clipboard
// keeps what it has (another program's text is not wiped by a stray Ctrl+C) and the
// answer is false, as when the clipboard cannot be written.
bool CopySelection(XEdit* edit);
// Replaces the edit's selection by the text as one change (undo records it), the
// caret behind the inserted text.
void ReplaceSelection(XEdit* edit, const std::string& text);

}  // namespace ui
