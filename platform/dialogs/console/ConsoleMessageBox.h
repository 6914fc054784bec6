#pragma once
// The message box in text form, for programs that run without a display. It takes the
// same arguments as the windowed message box, so a caller can choose either at one
// place.
#include <string>

#include "platform/base/Handles.h"
#include "platform/dialogs/console/MessageBoxTypes.h"

namespace os {

// Prints `text` to standard error, each character 13 becoming a new line, and ends
// with a new line. The owner and caption are not shown. Nobody can answer, so an OK
// box answers IDOK and a Yes/No box answers IDNO, the choice that changes nothing.
int ConsoleMessageBox(Hwnd owner, const std::string& text, const std::string& caption, unsigned type);

}  // namespace os
