#pragma once
// Where a message box puts its text and buttons: lines broken at character 13 and
// wrapped after spaces and "/" to a width, and a client area sized to hold them but
// never larger than the room the screen gives it.
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/dialogs/DialogLook.h"

namespace os::detail {

// The text's lines: a new line at each character 13 (a 13 followed by 10 counts
// once, a lone 10 counts too), then long lines wrapped after runs of spaces or after
// a "/" so that none is wider than maxWidth; a piece wider than that on its own is
// broken between two characters.
std::vector<std::string> WrapMessageText(const std::string& text, int maxWidth, const DialogFont& font);

// The text's lines as WrapMessageText gives them, in at most maxLines lines (at
// least one): paragraphs that wrap into many lines are shortened in the middle,
// where an ellipsis stands for what is left out, the longest first; when there are
// more paragraphs than lines, the middle lines give way to one ellipsis line.
std::vector<std::string> FitMessageText(const std::string& text, int maxWidth, int maxLines, const DialogFont& font);

struct MessageBoxLayout {
    SIZE client;
    std::vector<std::string> lines;
    POINT firstLine;             // the top left of the first line's cell
    std::vector<RECT> buttons;   // left to right
};

// `room` is the largest client area the box may have (the work area less the frame).
MessageBoxLayout LayOutMessageBox(const std::string& text, int buttonCount, SIZE room, const DialogFont& font);

}  // namespace os::detail
