#pragma once
// The message box: a modal window with a text and the buttons OK, or Yes and No.
#include <string>

#include "platform/base/Handles.h"
#include "platform/dialogs/console/MessageBoxTypes.h"

namespace os {

// Shows `text` (each character 13 starts a new line; long lines are wrapped at
// spaces) under the title `caption`, with the buttons of `type` (MB_OK or MB_YESNO,
// MB_DEFBUTTON2 making No the default), centred over the owner's window or the
// screen, and waits for the answer: IDOK, IDYES or IDNO. The owner is disabled
// meanwhile. Enter and Space press the focused button, Tab and the arrow keys move
// the focus, Y and N answer a Yes/No box, and Escape or closing the window answers
// IDOK, or IDNO in a Yes/No box. Without a display the text is printed instead
// (ConsoleMessageBox).
int MessageBox(Hwnd owner, const std::string& text, const std::string& caption, unsigned type);

}  // namespace os
