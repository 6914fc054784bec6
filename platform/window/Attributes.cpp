// What a window carries besides its place: properties, text, styles, enabled state.
#include <algorithm>
#include <cstring>

#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

using detail::NativeWindow;
using detail::System;
using detail::WindowSystem;

// Finds an entry whose key equals name and overwrites its value in place, or appends a new pair if
// there is none, so repeated calls for one name keep one entry. It fails only for an unknown
// window or a null name.
bool SetProp(Hwnd window, const char* name, void* value) {
    NativeWindow* w = System().Find(window);
    if (w == nullptr || name == nullptr) return false;
    for (auto& [key, stored] : w->props) {
        if (key == name) {
            stored = value;
            return true;
        }
    }
    w->props.emplace_back(name, value);
    return true;
}

// A null result means either no such property or a stored null; the two cannot be told apart.
void* GetProp(Hwnd window, const char* name) {
    NativeWindow* w = System().Find(window);
    if (w == nullptr || name == nullptr) return nullptr;
    for (const auto& [key, stored] : w->props) {
        if (key == name) return stored;
    }
    return nullptr;
}

void* RemoveProp(Hwnd window, const char* name) {
    NativeWindow* w = System().Find(window);
    if (w == nullptr || name == nullptr) return nullptr;
    // Only the first matching entry is erased, and its value is handed back to the caller.
    auto it = std::find_if(w->props.begin(), w->props.end(), [&](const auto& p) { return p.first == name; });
    if (it == w->props.end()) return nullptr;
    void* value = it->second;
    w->props.erase(it);
    return value;
}

bool SetWindowText(Hwnd window, const char* text) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr) return false;
    // The text is set through WM_SETTEXT, so the window procedure decides what is stored; the
    // result is whether that send returned non-zero.
    return sys.Send(w, WM_SETTEXT, 0, reinterpret_cast<Lparam>(text)) != 0;
}

int GetWindowText(Hwnd window, char* buffer, int size) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr || buffer == nullptr || size <= 0) return 0;
    // The buffer size travels as the message's wParam, and the count is whatever the procedure
    // answers.
    return static_cast<int>(sys.Send(w, WM_GETTEXT, size, reinterpret_cast<Lparam>(buffer)));
}

int GetWindowTextLength(Hwnd window) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr) return 0;
    return static_cast<int>(sys.Send(w, WM_GETTEXTLENGTH, 0, 0));
}

std::intptr_t GetWindowLong(Hwnd window, int index) {
    NativeWindow* w = System().Find(window);
    if (w == nullptr) return 0;
    // Only the style and extended style are kept; every other index reads as 0.
    switch (index) {
    case GWL_STYLE: return w->style;
    case GWL_EXSTYLE: return w->exStyle;
    default: return 0;
    }
}

std::intptr_t SetWindowLong(Hwnd window, int index, std::intptr_t value) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr) return 0;
    const auto v = static_cast<std::uint32_t>(value);
    switch (index) {
    case GWL_STYLE: {
        const std::uint32_t previous = w->style;
        // The child bit decides how the window is kept; it cannot change afterwards.
        w->style = (v & ~WS_CHILD) | (previous & WS_CHILD);
        // The frame may have changed and with it the client area.
        sys.FitSurface(w);
        // After the client area is refitted, the backend is synchronised so the display follows
        // the new style.
        sys.SyncBackend(w);
        return previous;
    }
    case GWL_EXSTYLE: {
        const std::uint32_t previous = w->exStyle;
        // The extended style is stored as given, with no refit or backend sync.
        w->exStyle = v;
        return previous;
    }
    default: return 0;
    }
}

bool EnableWindow(Hwnd window, bool enable) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr) return false;
    // The result is the previous disabled state. Enabling an already enabled window gives
    // wasDisabled false, and enable equals !false, so it returns false with no message sent.
    const bool wasDisabled = !w->Enabled();
    if (enable == !wasDisabled) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        // Focus and capture inside the window are dropped before WM_ENABLE. The dead check after
        // this stops all further work if the window was destroyed meanwhile.
        sys.LoseFocusAndCaptureInside(w);
        if (w->dead) return wasDisabled;
    }
    // WM_ENABLE is sent after the style bit changes, so the procedure already sees the new state.
    sys.Send(w, WM_ENABLE, enable ? 1 : 0, 0);
    if (!w->dead) sys.SyncBackend(w);
    return wasDisabled;
}

bool IsWindowEnabled(Hwnd window) {
    NativeWindow* w = System().Find(window);
    return w != nullptr && w->Enabled();
}

}  // namespace os
