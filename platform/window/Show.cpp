// Showing, hiding, minimizing and maximizing windows, and the windows that follow
// their owner's minimize and restore.
#include <algorithm>

#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

using detail::NativeWindow;
using detail::System;
using detail::WindowSystem;

namespace detail {

void WindowSystem::SetVisible(NativeWindow* w, bool visible) {
    if (visible == w->Visible()) return;
    if (visible) {
        w->style |= WS_VISIBLE;
        // What the window showed before it was hidden is not trusted any more.
        const RECT c = ClientRect(w);
        Invalidate(w, Region(RECT{0, 0, c.Width(), c.Height()}), true);
    } else {
        w->style &= ~WS_VISIBLE;
    }
    SyncBackend(w);
}

bool WindowSystem::IsShowing(NativeWindow* w) {
    for (NativeWindow* v = w; v != nullptr; v = v->IsChild() ? Find(v->parent) : nullptr) {
        if (!v->Visible() || v->minimized) return false;
    }
    return true;
}

void WindowSystem::HideOwnedWindows(NativeWindow* owner) {
    const Hwnd h = owner->handle;
    std::vector<Hwnd> owned;
    for (NativeWindow* w : creationOrder) {
        if (w->owner == h && w->Visible() && !w->destroying) owned.push_back(w->handle);
    }
    for (Hwnd o : owned) {
        if (NativeWindow* w = Find(o)) Send(w, WM_SHOWWINDOW, 0, SW_PARENTCLOSING);
    }
}

void WindowSystem::ShowOwnedWindows(NativeWindow* owner) {
    const Hwnd h = owner->handle;
    std::vector<Hwnd> owned;
    for (NativeWindow* w : creationOrder) {
        if (w->owner == h && w->hiddenWithOwner && !w->destroying) owned.push_back(w->handle);
    }
    for (Hwnd o : owned) {
        if (NativeWindow* w = Find(o)) Send(w, WM_SHOWWINDOW, 1, SW_PARENTOPENING);
    }
}

void WindowSystem::ActivateAnotherThan(NativeWindow* w) {
    auto eligible = [&](NativeWindow* c) {
        return c != nullptr && c != w && !c->IsChild() && !c->destroying && c->Visible() && c->Enabled() &&
               !c->minimized && c->owner != w->handle;
    };
    NativeWindow* next = eligible(Find(w->owner)) ? Find(w->owner) : nullptr;
    for (NativeWindow* c : zOrder) {
        if (next != nullptr) break;
        if (eligible(c)) next = c;
    }
    Activate(next, WA_ACTIVE, false);
}

void WindowSystem::MinimizeRequested(Hwnd top, bool minimize) {
    // Minimizing and restoring from outside act on the whole ownership chain: the
    // command goes to the topmost owner, which carries the program's presence on
    // the desktop, as if its task-bar entry had been used.
    NativeWindow* w = Find(top);
    while (w != nullptr && (w->IsChild() || w->owner)) {
        NativeWindow* up = w->IsChild() ? Find(w->parent) : Find(w->owner);
        if (up == nullptr) break;
        w = up;
    }
    if (w == nullptr || w->destroying) return;
    InputEntry e;
    e.msg.hwnd = w->handle;
    e.msg.message = WM_SYSCOMMAND;
    e.msg.wParam = minimize ? SC_MINIMIZE : SC_RESTORE;
    QueueInput(std::move(e));
}

}  // namespace detail

namespace {

// The steps of ShowWindow. A step that sends a message may see the window destroyed
// by its procedure; it then answers false, and ShowWindow stops there.

// SW_HIDE: what ShowWindow answers.
bool Hide(WindowSystem& sys, NativeWindow* w) {
    if (!w->Visible()) return false;
    sys.Send(w, WM_SHOWWINDOW, 0, 0);
    if (w->dead) return true;
    w->hiddenWithOwner = false;
    sys.SetVisible(w, false);
    if (sys.IsInside(sys.FocusWindow(), w)) sys.ChangeFocus(nullptr);
    if (!w->IsChild() && sys.ActiveWindow() == w->handle) sys.ActivateAnotherThan(w);
    return true;
}

// Minimizes, maximizes or restores as the command says; *sentSize tells whether
// WM_SIZE went out on the way.
bool ChangeSizeState(WindowSystem& sys, NativeWindow* w, int command, bool* sentSize) {
    switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        if (!w->minimized) {
            // The owned windows go first, so that they see their owner still open.
            if (!w->IsChild()) sys.HideOwnedWindows(w);
            if (w->dead) return false;
            w->minimized = true;
        }
        break;
    case SW_SHOWMAXIMIZED:
        if (!w->maximized || w->minimized) {
            if (!w->maximized) w->normalRect = w->rect;
            w->minimized = false;
            w->maximized = true;
            // A maximized window fills the monitor it is on.
            RECT r = sys.Display() ? sys.Display()->MonitorAreaOf(w->rect) : w->rect;
            if (w->IsChild()) r = w->rect;
            *sentSize = sys.ApplyWindowRect(w, r, false);
        }
        break;
    case SW_RESTORE:
        // From minimized a window returns to what it was before, maximized or not.
        if (w->minimized) {
            w->minimized = false;
        } else if (w->maximized) {
            w->maximized = false;
            *sentSize = sys.ApplyWindowRect(w, w->normalRect, false);
        }
        break;
    case SW_SHOWNORMAL:
    case SW_SHOWNOACTIVATE:
        w->minimized = false;
        if (w->maximized) {
            w->maximized = false;
            *sentSize = sys.ApplyWindowRect(w, w->normalRect, false);
        }
        break;
    default:  // SW_SHOW, SW_SHOWNA and unknown commands keep the state
        break;
    }
    return !w->dead;
}

// Makes the window visible, tells it its new size kind when that changed without a
// WM_SIZE yet, tells the backend, and brings back the windows it owns when it leaves
// the minimized state or comes back with its own owner.
bool ShowInNewState(WindowSystem& sys, NativeWindow* w, int kindBefore, bool sentSize, bool wasHiddenWithOwner) {
    sys.SetVisible(w, true);
    const int kindAfter = sys.SizeKind(w);
    if (kindAfter != kindBefore && !sentSize) {
        const RECT c = sys.ClientRect(w);
        sys.Send(w, WM_SIZE, kindAfter, kindAfter == SIZE_MINIMIZED ? 0 : MakeLParam(c.Width(), c.Height()));
        if (w->dead) return false;
    }
    sys.SyncBackend(w);
    if (!w->IsChild() && kindBefore == SIZE_MINIMIZED && kindAfter != SIZE_MINIMIZED) sys.ShowOwnedWindows(w);
    if (w->dead) return false;
    if (wasHiddenWithOwner) sys.ShowOwnedWindows(w);
    return !w->dead;
}

// A shown top-level window becomes active when the command asks for it; a minimized
// active one hands activation on, and a restored active one takes the focus back.
void ActivateShown(WindowSystem& sys, NativeWindow* w, int command, int kindBefore) {
    const bool activates = command == SW_SHOWNORMAL || command == SW_SHOWMINIMIZED || command == SW_SHOWMAXIMIZED ||
                           command == SW_SHOW || command == SW_RESTORE;
    if (activates && w->Enabled()) {
        sys.Activate(w, WA_ACTIVE, false);
    } else if (command == SW_MINIMIZE && sys.ActiveWindow() == w->handle) {
        sys.ActivateAnotherThan(w);
    }
    // An active window gave up the focus when it was minimized; restored, it takes it back.
    if (!w->dead && sys.ActiveWindow() == w->handle && !w->minimized && kindBefore == SIZE_MINIMIZED &&
        !sys.FocusWindow()) {
        sys.ChangeFocus(w);
    }
}

}  // namespace

// Answers whether the window was visible before (SW_HIDE: whether it was hidden now).
bool ShowWindow(Hwnd window, int command) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr) return false;
    if (command == SW_HIDE) return Hide(sys, w);

    const bool wasVisible = w->Visible();
    if (!wasVisible) {
        sys.Send(w, WM_SHOWWINDOW, 1, 0);
        if (w->dead) return false;
    }
    const bool wasHiddenWithOwner = w->hiddenWithOwner;
    w->hiddenWithOwner = false;
    const int kindBefore = sys.SizeKind(w);
    bool sentSize = false;
    if (!ChangeSizeState(sys, w, command, &sentSize)) return wasVisible;
    if (!ShowInNewState(sys, w, kindBefore, sentSize, wasHiddenWithOwner)) return wasVisible;
    if (!w->IsChild()) ActivateShown(sys, w, command, kindBefore);
    return wasVisible;
}

bool IsIconic(Hwnd window) {
    NativeWindow* w = System().Find(window);
    return w != nullptr && w->minimized;
}

bool IsZoomed(Hwnd window) {
    NativeWindow* w = System().Find(window);
    return w != nullptr && w->maximized && !w->minimized;
}

bool IsWindowVisible(Hwnd window) {
    WindowSystem& sys = System();
    for (NativeWindow* w = sys.Find(window); w != nullptr; w = w->IsChild() ? sys.Find(w->parent) : nullptr) {
        if (!w->Visible()) return false;
        if (!w->IsChild()) return true;
    }
    return false;
}

}  // namespace os
