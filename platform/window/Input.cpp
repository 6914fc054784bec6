// Input from the display: where mouse and key events go, what the messages carry,
// double clicks, and the keyboard state the program sees.
#include <algorithm>
#include <cstdlib>

#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

using detail::InputEntry;
using detail::NativeWindow;
using detail::System;
using detail::WindowSystem;

namespace {

constexpr std::uint8_t kDown = 0x80;
constexpr std::uint8_t kToggled = 0x01;

void SetKey(std::array<std::uint8_t, 256>& keys, std::uint8_t key, bool down) {
    std::uint8_t& k = keys[key];
    if (down) {
        if ((k & kDown) == 0) k ^= kToggled;
        k |= kDown;
    } else {
        k &= static_cast<std::uint8_t>(~kDown);
    }
}

std::uint8_t ButtonKey(MouseButton b) {
    switch (b) {
    case MouseButton::Left: return VK_LBUTTON;
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
    }
    return VK_LBUTTON;
}

std::uint32_t ButtonMessage(MouseButton b, bool down) {
    switch (b) {
    case MouseButton::Left: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case MouseButton::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
    return WM_LBUTTONDOWN;
}

bool IsButtonDown(std::uint32_t m) {
    return m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDOWN || m == WM_RBUTTONDBLCLK ||
           m == WM_MBUTTONDOWN || m == WM_MBUTTONDBLCLK;
}

bool IsMouseMessage(std::uint32_t m) {
    return m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK;
}

// The deepest visible child of `w` under the screen point, or w itself.
NativeWindow* WindowAt(WindowSystem& sys, NativeWindow* w, POINT screen) {
    for (;;) {
        NativeWindow* hit = nullptr;
        for (NativeWindow* c : sys.InCreationOrder()) {
            if (c->parent != w->handle || !c->Visible()) continue;
            RECT r;
            GetWindowRect(c->handle, &r);
            if (PtInRect(&r, screen)) hit = c;  // the later created lies on top
        }
        if (hit == nullptr) return w;
        w = hit;
    }
}


// Where a mouse event at the screen point goes: the capture window, or else the
// window under the point when the point lies in the client area and neither that
// window nor its top-level window is disabled; nullptr when it goes nowhere.
NativeWindow* MouseTarget(WindowSystem& sys, NativeWindow* top, POINT screen) {
    if (NativeWindow* captured = sys.Find(sys.CaptureWindow())) return captured;
    const RECT c = sys.ClientRect(top);
    if (!PtInRect(&c, screen)) return nullptr;
    NativeWindow* target = WindowAt(sys, top, screen);
    if (!target->Enabled() || !sys.TopLevelOf(target)->Enabled()) return nullptr;
    return target;
}
}  // namespace

namespace detail {

std::uint32_t WindowSystem::MouseKeyFlags() const {
    std::uint32_t flags = 0;
    if (arrivedKeys[VK_LBUTTON] & kDown) flags |= MK_LBUTTON;
    if (arrivedKeys[VK_RBUTTON] & kDown) flags |= MK_RBUTTON;
    if (arrivedKeys[VK_MBUTTON] & kDown) flags |= MK_MBUTTON;
    if (arrivedKeys[VK_SHIFT] & kDown) flags |= MK_SHIFT;
    if (arrivedKeys[VK_CONTROL] & kDown) flags |= MK_CONTROL;
    return flags;
}

void WindowSystem::QueueInput(InputEntry entry) {
    entry.msg.time = clock->NowMs();
    entry.msg.pt = cursorPos;
    entry.msg.serial = nextSerial++;
    if (entry.msg.serial == 0) entry.msg.serial = nextSerial++;
    // A move that follows a move of the same window and buttons replaces it: a
    // program that falls behind sees where the pointer is, not where it was.
    if (entry.msg.message == WM_MOUSEMOVE && !input.empty()) {
        InputEntry& last = input.back();
        if (last.msg.message == WM_MOUSEMOVE && last.msg.hwnd == entry.msg.hwnd && last.msg.wParam == entry.msg.wParam) {
            last = std::move(entry);
            return;
        }
    }
    input.push_back(std::move(entry));
}

void WindowSystem::TakeInput(const InputEntry& entry) {
    if (entry.key != 0) SetKey(takenKeys, entry.key, entry.keyDown);
    takenInputTime = entry.msg.time;
    const std::uint32_t m = entry.msg.message;
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
        keyTextSerial = entry.msg.serial;
        keyText = entry.text;
    }
    if (!IsMouseMessage(m)) return;
    NativeWindow* w = Find(entry.msg.hwnd);
    if (w == nullptr) return;
    if (!capture) Send(w, WM_SETCURSOR, static_cast<Wparam>(w->handle.value), MakeLParam(HTCLIENT, static_cast<std::int32_t>(m)));
    // A click into a window that is not active activates it.
    if (IsButtonDown(m) && !w->dead) {
        NativeWindow* top = TopLevelOf(w);
        if (active != top->handle && top->Enabled()) Activate(top, WA_CLICKACTIVE, false);
    }
}

void WindowSystem::MouseMoved(Hwnd top, POINT client) {
    NativeWindow* t = Find(top);
    if (t == nullptr) return;
    const POINT o = ClientOrigin(t);
    cursorPos = POINT{o.x + client.x, o.y + client.y};
    NativeWindow* target = MouseTarget(*this, t, cursorPos);
    if (target == nullptr) return;
    const POINT to = ClientOrigin(target);
    InputEntry e;
    e.msg.hwnd = target->handle;
    e.msg.message = WM_MOUSEMOVE;
    e.msg.wParam = MouseKeyFlags();
    e.msg.lParam = MakeLParam(cursorPos.x - to.x, cursorPos.y - to.y);
    QueueInput(std::move(e));
}

void WindowSystem::MouseButton(Hwnd top, os::MouseButton button, bool down, POINT client) {
    NativeWindow* t = Find(top);
    if (t == nullptr) return;
    const POINT o = ClientOrigin(t);
    cursorPos = POINT{o.x + client.x, o.y + client.y};
    const std::uint8_t key = ButtonKey(button);
    SetKey(arrivedKeys, key, down);
    NativeWindow* target = MouseTarget(*this, t, cursorPos);
    if (target == nullptr) return;
    const POINT to = ClientOrigin(target);
    std::uint32_t message = ButtonMessage(button, down);
    if (down) {
        // A second press of the same button, soon and close to the first, is a
        // double click for windows whose class asks for them.
        const std::uint32_t now = clock->NowMs();
        const bool wants = target->cls != nullptr && (target->cls->desc.style & CS_DBLCLKS) != 0;
        if (wants && lastClickWindow == target->handle && lastClickMessage == message &&
            now - lastClickTime < kDoubleClickTimeMs && std::abs(cursorPos.x - lastClickPos.x) <= kDoubleClickDistance &&
            std::abs(cursorPos.y - lastClickPos.y) <= kDoubleClickDistance) {
            message += 2;  // WM_xBUTTONDBLCLK
            lastClickWindow = Hwnd{};
        } else {
            lastClickWindow = target->handle;
            lastClickMessage = message;
            lastClickTime = now;
            lastClickPos = cursorPos;
        }
    }
    InputEntry e;
    e.msg.hwnd = target->handle;
    e.msg.message = message;
    e.msg.wParam = MouseKeyFlags();
    e.msg.lParam = MakeLParam(cursorPos.x - to.x, cursorPos.y - to.y);
    e.key = key;
    e.keyDown = down;
    QueueInput(std::move(e));
}

void WindowSystem::MouseWheel(Hwnd top, int delta, POINT client) {
    NativeWindow* t = Find(top);
    if (t == nullptr || delta == 0) return;
    const POINT o = ClientOrigin(t);
    cursorPos = POINT{o.x + client.x, o.y + client.y};
    // The wheel turns what lies under the pointer, as desktops do on Linux, not what
    // holds the keyboard focus.
    NativeWindow* target = MouseTarget(*this, t, cursorPos);
    if (target == nullptr) return;
    InputEntry e;
    e.msg.hwnd = target->handle;
    e.msg.message = WM_MOUSEWHEEL;
    const int clamped = std::clamp(delta, -32768, 32767);
    e.msg.wParam = static_cast<Wparam>((MouseKeyFlags() & 0xFFFF) | ((static_cast<std::uint32_t>(clamped) & 0xFFFF) << 16));
    e.msg.lParam = MakeLParam(cursorPos.x, cursorPos.y);
    QueueInput(std::move(e));
}

void WindowSystem::Key(Hwnd top, std::uint8_t virtualKey, KeyAction action, std::string_view text) {
    const bool down = action != KeyAction::Release;
    const bool wasDown = (arrivedKeys[virtualKey] & kDown) != 0;
    SetKey(arrivedKeys, virtualKey, down);
    NativeWindow* target = Find(focus);
    if (target == nullptr) target = Find(active);
    if (target == nullptr) target = Find(top);
    if (target == nullptr || !target->Enabled() || !TopLevelOf(target)->Enabled()) return;

    const bool alt = (arrivedKeys[VK_MENU] & kDown) != 0 || virtualKey == VK_MENU;
    const bool ctrl = (arrivedKeys[VK_CONTROL] & kDown) != 0;
    // Keys pressed with Alt (and Alt itself) are system keys; Ctrl+Alt is not.
    const bool system = alt && !ctrl;
    std::uint32_t lParam = 1;
    if (alt) lParam |= KF_ALTDOWN;
    if (wasDown || !down) lParam |= KF_REPEAT;
    if (!down) lParam |= KF_UP;

    InputEntry e;
    e.msg.hwnd = target->handle;
    e.msg.message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    e.msg.wParam = virtualKey;
    e.msg.lParam = static_cast<Lparam>(lParam);
    e.key = virtualKey;
    e.keyDown = down;
    if (down) e.text = text;
    QueueInput(std::move(e));
}

void WindowSystem::CloseRequested(Hwnd top) {
    NativeWindow* w = Find(top);
    // A disabled window (the owner of a modal dialog) cannot be closed by the user.
    if (w == nullptr || w->destroying || !w->Enabled()) return;
    InputEntry e;
    e.msg.hwnd = top;
    e.msg.message = WM_CLOSE;
    QueueInput(std::move(e));
}

}  // namespace detail

std::int16_t GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    const std::uint8_t k = System().TakenKeyState(static_cast<std::uint8_t>(virtualKey));
    return static_cast<std::int16_t>(((k & kDown) ? 0x8000 : 0) | (k & kToggled));
}

std::uint32_t GetMessageTime() { return System().TakenInputTime(); }

bool GetCursorPos(POINT* point) {
    if (point == nullptr) return false;
    *point = System().CursorPos();
    return true;
}

}  // namespace os
