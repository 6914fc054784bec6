#pragma once
// Plain text on the platform clipboard, shared with other programs where the display
// has a clipboard. Each call opens the clipboard and closes it again.
#include <string>

namespace ui {

// The clipboard's text, or an empty string when it holds none or cannot be opened.
std::string ReadClipboardText();
// Puts the text on the clipboard; false when the clipboard cannot be opened or the
// memory for the text cannot be had (the clipboard is closed in every case).
bool WriteClipboardText(const std::string& text);

}  // namespace ui
