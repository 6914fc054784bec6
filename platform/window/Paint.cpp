// Update regions and the surfaces the drawing layer paints on.
#include "platform/window/ClientSurface.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

using detail::NativeWindow;
using detail::System;
using detail::WindowSystem;

namespace detail {

// The area is clipped to client coordinates starting at 0,0: in a 100x50 client, {90,40,120,70}
// becomes {90,40,100,50}. An area that clips to nothing leaves both the region and the erase flag
// untouched; the erase flag is only ever set here, never cleared.
void WindowSystem::Invalidate(NativeWindow* w, const Region& clientArea, bool erase) {
    const RECT c = ClientRect(w);
    Region r = clientArea;
    r.Intersect(RECT{0, 0, c.Width(), c.Height()});
    if (r.IsEmpty()) return;
    w->update.Union(r);
    if (erase) w->erase = true;
}

// WM_PAINT is made up from update regions rather than queued, so taking it removes nothing: a
// window is offered again until its region is validated. Windows are tried in creation order, and
// hidden or minimized ones, or those under such a parent, are skipped.
NativeWindow* WindowSystem::WindowToPaint(const QueueFilter& filter) {
    if (!filter.Accepts(filter.window, WM_PAINT)) return nullptr;
    for (NativeWindow* w : creationOrder) {
        if (w->update.IsEmpty()) continue;
        if (filter.window && filter.window != w->handle) continue;
        if (IsShowing(w)) return w;
    }
    return nullptr;
}

void WindowSystem::Exposed(Hwnd top, const RECT& clientRect) {
    if (NativeWindow* w = Find(top)) Invalidate(w, Region(clientRect), false);
}

// Children draw on their top-level window's surface; the origin is the child's client offset
// within the top-level client, e.g. (130,90) minus (100,60) gives (30,30).
Surface* ClientSurface(Hwnd window, POINT* clientOrigin) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr) return nullptr;
    NativeWindow* top = sys.TopLevelOf(w);
    if (clientOrigin != nullptr) {
        const POINT a = sys.ClientOrigin(w);
        const POINT b = sys.ClientOrigin(top);
        *clientOrigin = POINT{a.x - b.x, a.y - b.y};
    }
    return top->surface.get();
}

Region* UpdateRegion(Hwnd window) {
    NativeWindow* w = System().Find(window);
    return w != nullptr ? &w->update : nullptr;
}

// The rectangle is moved into top-level client coordinates and clipped to that client area before
// the display hears of it.
void ClientPixelsChanged(Hwnd window, const RECT& clientRect) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr || !sys.Display()) return;
    NativeWindow* top = sys.TopLevelOf(w);
    const POINT a = sys.ClientOrigin(w);
    const POINT b = sys.ClientOrigin(top);
    RECT r = clientRect;
    OffsetRect(&r, a.x - b.x, a.y - b.y);
    const RECT c = sys.ClientRect(top);
    const RECT bounds{0, 0, c.Width(), c.Height()};
    if (!IntersectRect(&r, &r, &bounds)) return;
    sys.Display()->Damaged(top->handle, r);
}

}  // namespace detail

bool InvalidateRect(Hwnd window, const RECT* rect, bool erase) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr) return false;
    const RECT c = sys.ClientRect(w);
    // A null rectangle means the whole client area.
    sys.Invalidate(w, Region(rect != nullptr ? *rect : RECT{0, 0, c.Width(), c.Height()}), erase);
    return true;
}

bool ValidateRect(Hwnd window, const RECT* rect) {
    NativeWindow* w = System().Find(window);
    if (w == nullptr) return false;
    if (rect == nullptr) {
        w->update.SetEmpty();
    } else {
        w->update.Subtract(*rect);
    }
    // Erasing stays pending while any part is still invalid.
    if (w->update.IsEmpty()) w->erase = false;
    return true;
}

bool UpdateWindow(Hwnd window) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr) return false;
    // WM_PAINT is sent directly, bypassing the queue, and only when something is invalid and the
    // window is showing.
    if (!w->update.IsEmpty() && sys.IsShowing(w)) sys.Send(w, WM_PAINT, 0, 0);
    return true;
}

}  // namespace os
