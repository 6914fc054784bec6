// Activation of top-level windows, the keyboard focus and the mouse capture.
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

using detail::NativeWindow;
using detail::System;
using detail::WindowSystem;

namespace detail {

Hwnd WindowSystem::Activate(NativeWindow* w, int how, bool fromBackend) {
    w = TopLevelOf(w);
    const Hwnd old = active;
    const Hwnd h = w != nullptr ? w->handle : Hwnd{};
    if (old == h) return old;
    active = h;
    if (w != nullptr) BringToTop(w);

    if (NativeWindow* o = Find(old)) {
        Send(o, WM_ACTIVATE, WA_INACTIVE | (o->minimized ? 0x10000 : 0), static_cast<Lparam>(h.value));
    }
    // A procedure may have activated yet another window meanwhile; that one wins.
    if (active != h) return old;
    if (!fromBackend && backend) backend->Activate(h);
    if (w == nullptr || w->dead) {
        ChangeFocus(nullptr);
        return old;
    }
    Send(w, WM_ACTIVATE, how | (w->minimized ? 0x10000 : 0), static_cast<Lparam>(old.value));
    if (active != h || w->dead) return old;
    // The default processing of WM_ACTIVATE focuses the window. Whatever the
    // procedure did, the focus never stays in a window that is no longer active, and
    // a minimized active window has no focus.
    NativeWindow* f = Find(focus);
    if (f != nullptr && (w->minimized || TopLevelOf(f) != w)) ChangeFocus(nullptr);
    return old;
}

Hwnd WindowSystem::ChangeFocus(NativeWindow* w) {
    const Hwnd old = focus;
    const Hwnd h = w != nullptr ? w->handle : Hwnd{};
    if (old == h) return old;
    // The focus moves first, so that GetFocus already answers the new window while
    // the old one handles WM_KILLFOCUS.
    focus = h;
    if (NativeWindow* o = Find(old)) Send(o, WM_KILLFOCUS, static_cast<Wparam>(h.value), 0);
    if (w != nullptr && focus == h && !w->dead) Send(w, WM_SETFOCUS, static_cast<Wparam>(old.value), 0);
    return old;
}

void WindowSystem::LoseFocusAndCaptureInside(NativeWindow* w) {
    if (IsInside(focus, w)) ChangeFocus(nullptr);
    if (IsInside(capture, w)) ReleaseCapture();
}

void WindowSystem::FocusChanged(Hwnd top, bool focused) {
    NativeWindow* w = Find(top);
    if (focused) {
        // A disabled window (the owner of a modal dialog) does not take the focus.
        if (w != nullptr && !w->IsChild() && !w->destroying && w->Enabled()) Activate(w, WA_ACTIVE, true);
    } else if (active == top) {
        Activate(nullptr, WA_INACTIVE, true);
    }
}

void WindowSystem::Withdraw(NativeWindow* w) {
    if (IsInside(capture, w)) {
        capture = Hwnd{};
        if (backend) backend->SetCapture(Hwnd{});
    }
    ForgetFocusInside(w);
    if (w->Visible()) SetVisible(w, false);
    if (active == w->handle) {
        active = Hwnd{};
        ActivateAnotherThan(w);
    }
}

void WindowSystem::ForgetFocusInside(NativeWindow* w) {
    if (IsInside(focus, w)) focus = Hwnd{};
}

Hwnd WindowSystem::SetCaptureTo(NativeWindow* w) {
    const Hwnd old = capture;
    if (old == w->handle) return old;
    capture = w->handle;
    if (backend) backend->SetCapture(TopLevelOf(w)->handle);
    if (NativeWindow* o = Find(old)) Send(o, WM_CAPTURECHANGED, 0, static_cast<Lparam>(w->handle.value));
    return old;
}

void WindowSystem::ReleaseCaptureNow() {
    const Hwnd old = capture;
    if (!old) return;
    capture = Hwnd{};
    if (backend) backend->SetCapture(Hwnd{});
    if (NativeWindow* o = Find(old)) Send(o, WM_CAPTURECHANGED, 0, 0);
}

}  // namespace detail

Hwnd SetFocus(Hwnd window) {
    WindowSystem& sys = System();
    const Hwnd before = sys.FocusWindow();
    if (!window) {
        sys.ChangeFocus(nullptr);
        return before;
    }
    NativeWindow* w = sys.Find(window);
    if (w == nullptr || w->destroying || !w->Enabled()) return Hwnd{};
    NativeWindow* top = sys.TopLevelOf(w);
    if (!top->Enabled()) return Hwnd{};
    if (sys.ActiveWindow() != top->handle) {
        sys.Activate(top, WA_ACTIVE, false);
        if (w->dead) return Hwnd{};
    }
    sys.ChangeFocus(w);
    return before;
}

Hwnd GetFocus() {
    return System().FocusWindow();
}

Hwnd SetActiveWindow(Hwnd window) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.TopLevelOf(sys.Find(window));
    if (w == nullptr || w->destroying || !w->Enabled()) return Hwnd{};
    return sys.Activate(w, WA_ACTIVE, false);
}

Hwnd GetActiveWindow() {
    return System().ActiveWindow();
}

bool SetForegroundWindow(Hwnd window) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.TopLevelOf(sys.Find(window));
    if (w == nullptr || w->destroying) return false;
    if (sys.ActiveWindow() == w->handle) {
        // Already active here, but the display may have given its focus elsewhere.
        if (sys.Display()) sys.Display()->Activate(w->handle);
        return true;
    }
    sys.Activate(w, WA_ACTIVE, false);
    return sys.ActiveWindow() == w->handle;
}

Hwnd SetCapture(Hwnd window) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr || w->destroying) return Hwnd{};
    return sys.SetCaptureTo(w);
}

Hwnd GetCapture() {
    return System().CaptureWindow();
}

bool ReleaseCapture() {
    System().ReleaseCaptureNow();
    return true;
}

}  // namespace os
