// Creating and destroying windows.
#include <algorithm>

#include "platform/base/DisplayScale.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

using detail::NativeWindow;
using detail::System;
using detail::WindowSystem;

namespace {

// Takes a window that failed to come into being out of the system again.
void Abandon(WindowSystem& sys, NativeWindow* w) {
    sys.Send(w, WM_NCDESTROY, 0, 0);
    if (!w->dead) sys.Bury(w);
}

std::vector<Hwnd> Snapshot(const std::vector<NativeWindow*>& windows) {
    std::vector<Hwnd> handles;
    handles.reserve(windows.size());
    for (NativeWindow* w : windows) handles.push_back(w->handle);
    return handles;
}

}  // namespace

Hwnd CreateWindowEx(std::uint32_t exStyle, const char* className, const char* windowName, std::uint32_t style,
                    std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Hwnd parent, Hmenu menu,
                    Hinstance instance, void* param) {
    WindowSystem& sys = System();
    if (!sys.Display() || className == nullptr) return Hwnd{};
    detail::WindowClassRecord* cls = sys.FindClass(className);
    if (cls == nullptr) return Hwnd{};

    const bool child = (style & WS_CHILD) != 0;
    NativeWindow* p = sys.Find(parent);
    if (parent && p == nullptr) return Hwnd{};
    if (child && p == nullptr) return Hwnd{};

    const RECT r = sys.DefaultPlacement(x, y, width, height, style, child);

    NativeWindow* w = sys.NewWindow();
    w->cls = cls;
    w->proc = w->cls->desc.proc;
    // WS_VISIBLE is applied by showing the window once it exists.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->rect = r;
    w->normalRect = r;
    if (child) {
        w->parent = p->handle;
    } else {
        // The owner of a top-level window is always a top-level window.
        if (p != nullptr) w->owner = sys.TopLevelOf(p)->handle;
        w->surface = std::make_unique<Surface>();
        // The client pixels are the display's device pixels, fixed for the window's life.
        w->surface->SetScale(DisplayScale());
        sys.FitSurface(w);
        sys.AddTopLevel(w);
    }
    const Hwnd h = w->handle;

    CREATESTRUCT cs;
    cs.createParams = param;
    cs.instance = instance;
    cs.menu = menu;
    cs.parent = parent;
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = r.Width();
    cs.cy = r.Height();
    cs.style = style;
    cs.name = windowName;
    cs.className = w->cls->name.c_str();
    cs.exStyle = exStyle;

    if (sys.Send(w, WM_NCCREATE, 0, reinterpret_cast<Lparam>(&cs)) == 0 || w->dead) {
        if (!w->dead) Abandon(sys, w);
        return Hwnd{};
    }
    if (sys.Send(w, WM_CREATE, 0, reinterpret_cast<Lparam>(&cs)) == -1) {
        DestroyWindow(h);
        return Hwnd{};
    }
    if (w->dead) return Hwnd{};

    const RECT client = sys.ClientRect(w);
    sys.Send(w, WM_SIZE, SIZE_RESTORED, MakeLParam(client.Width(), client.Height()));
    if (w->dead) return Hwnd{};
    sys.Send(w, WM_MOVE, 0, MakeLParam(client.left, client.top));
    if (w->dead) return Hwnd{};

    w->created = true;
    sys.SyncBackend(w);
    if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
    return sys.Find(h) != nullptr ? h : Hwnd{};
}

bool DestroyWindow(Hwnd window) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr || w->destroying) return false;
    w->destroying = true;

    // Owned windows go first, the newest first.
    std::vector<Hwnd> all = Snapshot(sys.InCreationOrder());
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        NativeWindow* o = sys.Find(*it);
        if (o != nullptr && o->owner == window) DestroyWindow(*it);
    }

    // A window on its way out holds no focus, capture or activation; when it was the
    // active window, another one (its owner, preferably) takes over.
    sys.Withdraw(w);

    sys.Send(w, WM_DESTROY, 0, 0);

    all = Snapshot(sys.InCreationOrder());
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        NativeWindow* c = sys.Find(*it);
        if (c != nullptr && c->parent == window) DestroyWindow(*it);
    }

    sys.KillTimersOf(window);
    sys.ForgetFocusInside(w);
    sys.Send(w, WM_NCDESTROY, 0, 0);
    if (!w->dead) sys.Bury(w);
    return true;
}

bool IsWindow(Hwnd window) {
    return System().Find(window) != nullptr;
}

Hwnd GetParent(Hwnd window) {
    NativeWindow* w = System().Find(window);
    if (w == nullptr) return Hwnd{};
    return w->IsChild() ? w->parent : w->owner;
}

}  // namespace os
