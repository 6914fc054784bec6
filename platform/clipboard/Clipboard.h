#pragma once
// The clipboard, for plain text. A program opens it, empties it to take it over,
// hands it a global memory block with zero-terminated text, and closes it; another
// program (or this one) opens it and reads that text. Where the display has a
// system clipboard (X11: the CLIPBOARD selection) the text is shared with other
// programs; without one (headless) it stays inside the process.
//
// Ownership: a block given to SetClipboardData belongs to the clipboard from then
// on; a block from GetClipboardData belongs to the clipboard too and stays valid
// until the clipboard changes. Neither may be freed by the caller.
#include <cstdint>

#include "platform/base/Handles.h"
#include "platform/clipboard/GlobalMemory.h"

namespace os {

inline constexpr unsigned CF_TEXT = 1;

// Opens the clipboard for this program; false while it is open already. The owner
// window is not needed.
bool OpenClipboard(Hwnd owner);
// Closes it; text set while it was open is offered to other programs now.
bool CloseClipboard();
// Drops the clipboard's content and makes this program its owner (open only).
bool EmptyClipboard();
// Puts the block (zero-terminated text) on the clipboard as `format` (CF_TEXT only;
// open only). Answers the block, or 0 when refused; a refused block stays the
// caller's.
Hglobal SetClipboardData(unsigned format, Hglobal block);
// The clipboard's text as a block (open only); 0 when it holds no text.
Hglobal GetClipboardData(unsigned format);
// Whether the clipboard holds text; the clipboard need not be open.
bool IsClipboardFormatAvailable(unsigned format);

}  // namespace os
