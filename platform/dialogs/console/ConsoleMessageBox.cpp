/*
 * Prints the message to standard error, turning each carriage return into a new line, and answers
 * at once from the box type without waiting.
 */
#include "platform/dialogs/console/ConsoleMessageBox.h"

#include <cstdio>

namespace os {

int ConsoleMessageBox(Hwnd, const std::string& text, const std::string&, unsigned type) {
    std::string lines = text;
    for (char& c : lines) {
        if (c == '\r') c = '\n';
    }
    lines += '\n';
    std::fwrite(lines.data(), 1, lines.size(), stderr);
    std::fflush(stderr);
    return (type & 0xF) == MB_YESNO ? IDNO : IDOK;
}

}  // namespace os
