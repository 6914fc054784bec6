/*
 * Exchanges CF_TEXT through global memory blocks. Reading copies the locked block's bytes into a
 * string. Writing allocates room for the text and its terminator and hands the block to the
 * clipboard.
 */
#include "ui/edit/ClipboardText.h"

#include <cstring>

#include "platform/clipboard/Clipboard.h"

namespace ui {

std::string ReadClipboardText() {
    std::string text;
    // With a null window, the clipboard is opened for the current task.
    if (!os::OpenClipboard(os::Hwnd{})) return text;
    if (os::IsClipboardFormatAvailable(os::CF_TEXT)) {
        const os::Hglobal block = os::GetClipboardData(os::CF_TEXT);
        if (block) {
            if (const auto* bytes = static_cast<const char*>(os::GlobalLock(block))) {
                // The block is zero-terminated; its size bounds the search all the same.
                const std::size_t size = os::GlobalSize(block);
                text.assign(bytes, strnlen(bytes, size));
                os::GlobalUnlock(block);
            }
        }
    }
    os::CloseClipboard();
    return text;
}

bool WriteClipboardText(const std::string& text) {
    if (!os::OpenClipboard(os::Hwnd{})) return false;
    // Emptying removes every format already on the clipboard, so nothing else stays beside the new
    // text.
    os::EmptyClipboard();
    const os::Hglobal block = os::GlobalAlloc(os::GMEM_MOVEABLE | os::GMEM_DDESHARE, text.size() + 1);
    if (!block) {
        os::CloseClipboard();
        return false;
    }
    auto* bytes = static_cast<char*>(os::GlobalLock(block));
    if (bytes == nullptr) {
        // The text cannot be copied: the block goes back, the clipboard stays empty.
        os::GlobalFree(block);
        os::CloseClipboard();
        return false;
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    os::GlobalUnlock(block);
    const bool taken = static_cast<bool>(os::SetClipboardData(os::CF_TEXT, block));
    // Only a successful SetClipboardData passes the block to the system; otherwise it is still
    // ours and is freed here.
    if (!taken) os::GlobalFree(block);
    os::CloseClipboard();
    return taken;
}

}  // namespace ui
