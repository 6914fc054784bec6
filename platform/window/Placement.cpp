// Window and client rectangles: the frame insets, moving and sizing, coordinates.
#include <algorithm>

#include "platform/base/DisplayScale.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

using detail::NativeWindow;
using detail::System;
using detail::WindowSystem;

namespace detail {

RECT WindowSystem::Insets(std::uint32_t style) {
    int frame = 0;
    if (style & WS_THICKFRAME) {
        frame = 4;
    } else if (style & WS_DLGFRAME) {
        frame = 3;
    } else if (style & WS_BORDER) {
        frame = 1;
    }
    const int caption = (style & WS_CAPTION) == WS_CAPTION ? 20 : 0;
    return RECT{frame, frame + caption, frame, frame};
}

RECT WindowSystem::ClientRect(NativeWindow* w) {
    const RECT in = Insets(w->style);
    RECT c{w->rect.left + in.left, w->rect.top + in.top, w->rect.right - in.right, w->rect.bottom - in.bottom};
    // A window smaller than its frame has an empty client area, not a negative one.
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    return c;
}

POINT WindowSystem::ClientOrigin(NativeWindow* w) {
    const RECT c = ClientRect(w);
    POINT p{c.left, c.top};
    if (w->IsChild()) {
        if (NativeWindow* parent = Find(w->parent)) {
            const POINT o = ClientOrigin(parent);
            p.x += o.x;
            p.y += o.y;
        }
    }
    return p;
}

int WindowSystem::SizeKind(const NativeWindow* w) const {
    if (w->minimized) return SIZE_MINIMIZED;
    if (w->maximized) return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

bool WindowSystem::FitSurface(NativeWindow* w) {
    const RECT c = ClientRect(w);
    const int width = c.Width();
    const int height = c.Height();
    // The update region never reaches beyond the client area.
    w->update.Intersect(RECT{0, 0, width, height});
    if (!w->surface) return false;
    // The surface holds scale x scale device pixels for each logical one.
    const int scale = w->surface->Scale();
    const int oldWidth = w->surface->Width() / scale;
    const int oldHeight = w->surface->Height() / scale;
    if (width == oldWidth && height == oldHeight) return false;
    w->surface->Resize(ScaleUp(width, scale), ScaleUp(height, scale));
    // The pixels kept are the old top-left part; what grew must be painted.
    Region exposed(RECT{0, 0, width, height});
    const std::uint32_t classStyle = w->cls ? w->cls->desc.style : 0;
    const bool all = ((classStyle & CS_HREDRAW) && width != oldWidth) || ((classStyle & CS_VREDRAW) && height != oldHeight);
    if (!all) exposed.Subtract(RECT{0, 0, oldWidth, oldHeight});
    Invalidate(w, exposed, true);
    return true;
}

bool WindowSystem::ApplyWindowRect(NativeWindow* w, const RECT& r, bool fromBackend) {
    const RECT old = w->rect;
    if (r == old) return false;
    const RECT oldClient = ClientRect(w);

    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = r;
    params.rgrc[1] = old;
    params.rgrc[2] = oldClient;
    Send(w, WM_NCCALCSIZE, 1, reinterpret_cast<Lparam>(&params));
    if (w->dead) return false;
    // The client area always follows from the window rectangle and the frame, so
    // that every backend agrees on it; what the procedure answered is not used.
    w->rect = r;
    const RECT client = ClientRect(w);
    FitSurface(w);
    if (fromBackend) w->shown.client = client;
    SyncBackend(w);

    bool sentSize = false;
    if (client.Width() != oldClient.Width() || client.Height() != oldClient.Height()) {
        const bool minimized = w->minimized;
        Send(w, WM_SIZE, SizeKind(w), minimized ? 0 : MakeLParam(client.Width(), client.Height()));
        sentSize = true;
        if (w->dead) return true;
    }
    if (client.left != oldClient.left || client.top != oldClient.top) {
        // A top-level client rectangle is in screen coordinates, a child's in its
        // parent's client coordinates: each is what WM_MOVE reports.
        Send(w, WM_MOVE, 0, MakeLParam(client.left, client.top));
    }
    return sentSize;
}

RECT WindowSystem::DefaultPlacement(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                                    std::uint32_t style, bool child) {
    // Only overlapped windows get a chosen place; pop-ups and children get 0.
    const bool overlapped = !child && (style & WS_POPUP) == 0;
    // New windows come up on the monitor the user is looking at: the pointer's.
    const RECT screen = backend ? backend->MonitorAreaAtPointer() : RECT{0, 0, 1024, 768};
    if (x == CW_USEDEFAULT) {
        if (overlapped) {
            // Cascade new windows so that they do not hide each other exactly.
            const int step = 32 + 24 * (defaultPlacements++ % 8);
            x = screen.left + step;
            y = screen.top + step;
        } else {
            x = 0;
            y = 0;
        }
    } else if (y == CW_USEDEFAULT) {
        y = overlapped ? screen.top + 32 : 0;
    }
    if (cx == CW_USEDEFAULT) {
        cx = overlapped ? screen.Width() * 3 / 4 : 0;
        cy = overlapped ? screen.Height() * 3 / 4 : 0;
    } else if (cy == CW_USEDEFAULT) {
        cy = overlapped ? screen.Height() * 3 / 4 : 0;
    }
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);
    return RECT{x, y, x + cx, y + cy};
}

void WindowSystem::AskMinTrack(NativeWindow* w) {
    MINMAXINFO info;
    info.ptMinTrackSize = w->minTrack;
    Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<Lparam>(&info));
    if (w->dead) return;
    w->minTrack = POINT{std::max(info.ptMinTrackSize.x, 0), std::max(info.ptMinTrackSize.y, 0)};
}

RECT WindowSystem::AtLeastMinTrack(const NativeWindow* w, const RECT& r, const RECT& old) const {
    RECT out = r;
    // The edge that moved gives way; the other one stays where the user left it.
    if (out.Width() < w->minTrack.x) {
        if (out.left != old.left && out.right == old.right) {
            out.left = out.right - w->minTrack.x;
        } else {
            out.right = out.left + w->minTrack.x;
        }
    }
    if (out.Height() < w->minTrack.y) {
        if (out.top != old.top && out.bottom == old.bottom) {
            out.top = out.bottom - w->minTrack.y;
        } else {
            out.bottom = out.top + w->minTrack.y;
        }
    }
    return out;
}

void WindowSystem::Configured(Hwnd top, const RECT& clientOnScreen) {
    NativeWindow* w = Find(top);
    if (w == nullptr || w->IsChild() || w->destroying) return;
    const RECT in = Insets(w->style);
    const RECT asked{clientOnScreen.left - in.left, clientOnScreen.top - in.top, clientOnScreen.right + in.right,
                     clientOnScreen.bottom + in.bottom};
    // The user (or a window manager that ignored the hint) sized it below its least
    // size: it keeps that size, and the display is told so.
    AskMinTrack(w);
    if (w->dead) return;
    const RECT r = AtLeastMinTrack(w, asked, w->rect);
    ApplyWindowRect(w, r, true);
    if (w->dead || r == asked) return;
    w->shown.client = clientOnScreen;
    SyncBackend(w);
}

}  // namespace detail

bool GetWindowRect(Hwnd window, RECT* rect) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr || rect == nullptr) return false;
    *rect = w->rect;
    if (w->IsChild()) {
        if (NativeWindow* parent = sys.Find(w->parent)) {
            const POINT o = sys.ClientOrigin(parent);
            OffsetRect(rect, o.x, o.y);
        }
    }
    return true;
}

bool GetClientRect(Hwnd window, RECT* rect) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr || rect == nullptr) return false;
    const RECT c = sys.ClientRect(w);
    *rect = RECT{0, 0, c.Width(), c.Height()};
    return true;
}

bool SetWindowPos(Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height, std::uint32_t flags) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr) return false;
    RECT r = w->rect;
    if ((flags & SWP_NOMOVE) == 0) OffsetRect(&r, x - r.left, y - r.top);
    if ((flags & SWP_NOSIZE) == 0) {
        r.right = r.left + std::max(width, 0);
        r.bottom = r.top + std::max(height, 0);
    }
    if ((flags & SWP_HIDEWINDOW) && w->Visible()) {
        sys.SetVisible(w, false);
        if (sys.IsInside(sys.ActiveWindow(), w)) sys.ActivateAnotherThan(w);
    }
    sys.ApplyWindowRect(w, r, false);
    if (w->dead) return true;
    if ((flags & SWP_SHOWWINDOW) && !w->Visible()) sys.SetVisible(w, true);
    if ((flags & SWP_NOZORDER) == 0 && !w->IsChild()) {
        if (insertAfter == HWND_BOTTOM) {
            sys.SendToBottom(w);
        } else {
            sys.BringToTop(w);
        }
    }
    if ((flags & SWP_NOACTIVATE) == 0 && !w->IsChild() && w->Visible() && w->Enabled()) {
        sys.Activate(w, WA_ACTIVE, false);
    }
    return true;
}

bool ScreenToClient(Hwnd window, POINT* point) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr || point == nullptr) return false;
    const POINT o = sys.ClientOrigin(w);
    point->x -= o.x;
    point->y -= o.y;
    return true;
}

bool ClientToScreen(Hwnd window, POINT* point) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr || point == nullptr) return false;
    const POINT o = sys.ClientOrigin(w);
    point->x += o.x;
    point->y += o.y;
    return true;
}

}  // namespace os
