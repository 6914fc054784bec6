#pragma once
// Where a message box puts its text and buttons: lines broken at character 13 and
// wrapped at spaces to a width, and a client area sized to hold them.
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/dialogs/DialogLook.h"

namespace os::detail {

// The text's lines: a new line at each character 13 (a 13 followed by 10 counts
// once, a lone 10 counts too), then long lines wrapped at spaces so that none is
// wider than maxWidth; a word wider than that on its own is broken between two
// characters.
std::vector<std::string> WrapMessageText(const std::string& text, int maxWidth, const DialogFont& font);

struct MessageBoxLayout {
    SIZE client;
    std::vector<std::string> lines;
    POINT firstLine;             // the top left of the first line's cell
    std::vector<RECT> buttons;   // left to right
};

MessageBoxLayout LayOutMessageBox(const std::string& text, int buttonCount, int screenWidth, const DialogFont& font);

}  // namespace os::detail
