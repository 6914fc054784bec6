// The named questions other folders of the platform layer ask the window system.
#include "platform/window/SystemAccess.h"

#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os::detail {

// The three area questions below go through this, so while no display runs they fall back to a
// fixed rectangle instead of calling through a null backend.
Backend* ActiveBackend() { return System().Display(); }

RECT ScreenArea() {
    Backend* backend = ActiveBackend();
    // Without a display the answer is a 1024 x 768 area at the origin, the same fallback the two
    // monitor questions use.
    return backend != nullptr ? backend->ScreenRect() : RECT{0, 0, 1024, 768};
}

RECT MonitorAreaOf(const RECT& r) {
    Backend* backend = ActiveBackend();
    return backend != nullptr ? backend->MonitorAreaOf(r) : RECT{0, 0, 1024, 768};
}

RECT MonitorAreaAtPointer() {
    Backend* backend = ActiveBackend();
    return backend != nullptr ? backend->MonitorAreaAtPointer() : RECT{0, 0, 1024, 768};
}

RECT FrameInsets(std::uint32_t style) { return WindowSystem::Insets(style); }

Hwnd TopLevelOf(Hwnd window) {
    WindowSystem& sys = System();
    NativeWindow* top = sys.TopLevelOf(sys.Find(window));
    return top != nullptr ? top->handle : Hwnd{};
}

bool IsInside(Hwnd window, Hwnd ancestor) {
    WindowSystem& sys = System();
    NativeWindow* a = sys.Find(ancestor);
    // Only the ancestor has to exist; `window` is handed on as a handle and judged by the window
    // system.
    return a != nullptr && sys.IsInside(window, a);
}

Hwnd TopLevelAtScreen(POINT screen) {
    WindowSystem& sys = System();
    // The capture wins before any hit test, so while a drag holds the capture, a point outside
    // every window still reaches the capturing window's top-level window.
    if (NativeWindow* captured = sys.TopLevelOf(sys.Find(sys.CaptureWindow()))) return captured->handle;
    for (NativeWindow* w : sys.InZOrder()) {
        // Hidden and minimized windows are skipped, so the point falls through to whatever shown
        // window lies below them.
        if (!w->Visible() || w->minimized) continue;
        const RECT c = sys.ClientRect(w);
        // The first hit in z-order wins, and only the client rectangle is tested.
        if (PtInRect(&c, screen)) return w->handle;
    }
    return Hwnd{};
}

// Bit 0x80 of the state recorded on arrival marks a key or button that is down.
bool IsHeldOnArrival(std::uint8_t virtualKey) { return (System().ArrivedKeyState(virtualKey) & 0x80) != 0; }

int MillisecondsToNextTimer() { return System().MillisecondsToNextTimer(); }

std::vector<Hwnd> WindowsInCreationOrder() {
    std::vector<Hwnd> list;
    // Only the handles are copied out, so the caller keeps no pointer into the window system's own
    // records.
    for (NativeWindow* w : System().InCreationOrder()) list.push_back(w->handle);
    return list;
}

}  // namespace os::detail
