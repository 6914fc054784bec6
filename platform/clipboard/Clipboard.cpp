#include "platform/clipboard/Clipboard.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/window/SystemAccess.h"

namespace os {

namespace {

struct ClipboardState {
    bool open = false;
    // Text was set or the clipboard emptied during this opening: other programs
    // hear of it when it closes.
    bool changed = false;
    // The text block the clipboard holds: set by this program (`ours`), or a copy
    // of another program's text read last.
    Hglobal text;
    bool ours = false;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

// The display's system clipboard, or null when the text stays in the process.
Backend* SystemClipboard() {
    Backend* b = detail::ActiveBackend();
    return b != nullptr && b->HasSystemClipboard() ? b : nullptr;
}

void Drop(ClipboardState& s) {
    if (s.text) GlobalFree(s.text);
    s.text = Hglobal{};
    s.ours = false;
}

// The zero-terminated text of a block, never reading past its end.
std::string TextOf(Hglobal block) {
    const std::size_t size = GlobalSize(block);
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes == nullptr) return {};
    const void* end = std::memchr(bytes, 0, size);
    std::string text(bytes, end != nullptr ? static_cast<const char*>(end) - bytes : size);
    GlobalUnlock(block);
    return text;
}

Hglobal BlockWith(const std::string& text) {
    const Hglobal block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (char* p = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(p, text.data(), text.size());
        GlobalUnlock(block);
    }
    return block;
}

// Whether the block this program set is still what the clipboard holds.
bool OursStillHeld(ClipboardState& s, Backend* system) {
    return s.ours && (system == nullptr || system->OwnsClipboard());
}

}  // namespace

bool OpenClipboard(Hwnd) {
    ClipboardState& s = State();
    if (s.open) return false;
    s.open = true;
    s.changed = false;
    return true;
}

bool CloseClipboard() {
    ClipboardState& s = State();
    if (!s.open) return false;
    s.open = false;
    if (s.changed) {
        s.changed = false;
        if (Backend* system = SystemClipboard()) {
            system->PublishClipboardText(s.text ? std::optional<std::string>(TextOf(s.text)) : std::nullopt);
        }
    }
    return true;
}

bool EmptyClipboard() {
    ClipboardState& s = State();
    if (!s.open) return false;
    Drop(s);
    s.ours = true;
    s.changed = true;
    return true;
}

Hglobal SetClipboardData(unsigned format, Hglobal block) {
    ClipboardState& s = State();
    if (!s.open || format != CF_TEXT || GlobalSize(block) == 0) return Hglobal{};
    if (s.text != block) Drop(s);
    s.text = block;
    s.ours = true;
    s.changed = true;
    return block;
}

Hglobal GetClipboardData(unsigned format) {
    ClipboardState& s = State();
    if (!s.open || format != CF_TEXT) return Hglobal{};
    Backend* system = SystemClipboard();
    if (OursStillHeld(s, system) || system == nullptr) return s.text;
    // Another program holds the clipboard: copy its text into a block of ours.
    Drop(s);
    const std::optional<std::string> text = system->ReadClipboardText();
    if (text) s.text = BlockWith(*text);
    return s.text;
}

bool IsClipboardFormatAvailable(unsigned format) {
    if (format != CF_TEXT) return false;
    ClipboardState& s = State();
    Backend* system = SystemClipboard();
    if (OursStillHeld(s, system) || system == nullptr) return static_cast<bool>(s.text);
    return system->ClipboardHasText();
}

}  // namespace os
