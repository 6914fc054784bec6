// The default processing of messages that a window procedure passes on.
#include <algorithm>
#include <cstring>

#include "platform/window/EraseSeam.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

using detail::NativeWindow;
using detail::System;
using detail::WindowSystem;

namespace {

// What the default processing of WM_PAINT does: erase when asked to, limited to
// the update region, then validate the whole window.
void DefaultPaint(WindowSystem& sys, NativeWindow* w) {
    // Erasing happens only when an erase was asked for and something is still invalid. The context
    // is clipped to the update region, so WM_ERASEBKGND fills only the invalid part. When no
    // context can be had, the erase is skipped but the window is still validated below.
    if (w->erase && !w->update.IsEmpty()) {
        w->erase = false;
        if (const Hdc dc = detail::OpenEraseContext(w->handle, w->update)) {
            sys.Send(w, WM_ERASEBKGND, static_cast<Wparam>(dc.value), 0);
            detail::CloseEraseContext(w->handle, dc);
        }
        // The procedure may have destroyed the window while erasing, and w must not be touched
        // after that.
        if (w->dead) return;
    }
    // The whole window is validated, not just the erased part, so nothing is left pending for
    // repainting.
    w->update.SetEmpty();
    w->erase = false;
}

// Handles WM_SHOWWINDOW sent because the owner is hidden or shown again. Hiding first takes the
// window's own owned windows along. It then marks the window with hiddenWithOwner, so only windows
// hidden this way come back with the owner.
void ShowWithOwner(WindowSystem& sys, NativeWindow* w, bool show) {
    if (!show) {
        // The owner is being minimized: go with it, and take the own owned windows along.
        if (!w->Visible()) return;
        sys.HideOwnedWindows(w);
        if (w->dead) return;
        w->hiddenWithOwner = true;
        sys.SetVisible(w, false);
        // Focus held anywhere inside the hidden window is dropped, and an active window hands
        // activation to another window.
        if (sys.IsInside(sys.FocusWindow(), w)) sys.ChangeFocus(nullptr);
        if (!w->dead && sys.ActiveWindow() == w->handle) sys.ActivateAnotherThan(w);
        return;
    }
    // A window that was already hidden before its owner went stays hidden when the owner returns.
    if (!w->hiddenWithOwner) return;
    w->hiddenWithOwner = false;
    sys.SetVisible(w, true);
    sys.ShowOwnedWindows(w);
}

}  // namespace

// Returns 0 for a handle that no longer names a window.
Lresult DefWindowProc(Hwnd window, std::uint32_t message, Wparam wParam, Lparam lParam) {
    WindowSystem& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr) return 0;
    switch (message) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // Returning 1 lets creation go on; CreateWindowEx abandons the window on 0.
        if (cs != nullptr && cs->name != nullptr) w->text = cs->name;
        return 1;
    }
    case WM_NCCALCSIZE: {
        const RECT in = WindowSystem::Insets(w->style);
        // A nonzero wParam means lParam points at NCCALCSIZE_PARAMS, whose first rectangle is
        // adjusted; otherwise it points at a plain RECT. The max calls keep the client rectangle
        // from turning negative: a width of 4 with insets 3 and 3 gives width 0.
        RECT* r = wParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        if (r == nullptr) return 0;
        r->left += in.left;
        r->top += in.top;
        r->right = std::max(r->right - in.right, r->left);
        r->bottom = std::max(r->bottom - in.bottom, r->top);
        return 0;
    }
    // A procedure that handles WM_CLOSE itself can keep the window alive.
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SYSCOMMAND:
        // The low four bits of the command are masked off and play no part.
        switch (static_cast<std::uint32_t>(wParam) & 0xFFF0u) {
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(window, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
        // Closing goes through WM_CLOSE so that the procedure can refuse it.
        case SC_CLOSE: sys.Send(w, WM_CLOSE, 0, 0); break;
        default: break;
        }
        return 0;
    case WM_ACTIVATE:
        // The high word may carry the minimized flag, so only the low word is compared.
        if ((wParam & 0xFFFF) != WA_INACTIVE && !w->minimized) SetFocus(window);
        return 0;
    case WM_SETCURSOR: {
        // A child lets its parent decide first.
        if (w->IsChild()) {
            // The parent decides first; its nonzero answer ends the search.
            if (NativeWindow* p = sys.Find(w->parent); p != nullptr && sys.Send(p, WM_SETCURSOR, wParam, lParam) != 0) return 1;
        }
        if (LowSigned(lParam) == HTCLIENT && w->cls->desc.cursor) {
            SetCursor(w->cls->desc.cursor);
            return 1;
        }
        return 0;
    }
    case WM_ERASEBKGND: {
        const RECT c = sys.ClientRect(w);
        const auto kind = w->cls->backgroundIsColour ? detail::BackgroundKind::Colour : detail::BackgroundKind::Brush;
        return detail::FillClassBackground(Hdc{static_cast<std::uintptr_t>(wParam)}, SIZE{c.Width(), c.Height()},
                                           w->cls->desc.background, kind)
                   ? 1
                   : 0;
    }
    case WM_PAINT: DefaultPaint(sys, w); return 0;
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        // A null text gives an empty title; the backend is told only once it knows the window.
        w->text = text != nullptr ? text : "";
        if (sys.Display() && w->backendKnows) sys.Display()->TitleChanged(window, w->text);
        return 1;
    }
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (buffer == nullptr || wParam <= 0) return 0;
        // wParam is the buffer size including the terminator. Text "Hello" with wParam 4 copies
        // "Hel" and returns 3.
        const std::size_t n = std::min(w->text.size(), static_cast<std::size_t>(wParam - 1));
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = 0;
        return static_cast<Lresult>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<Lresult>(w->text.size());
    case WM_SHOWWINDOW:
        if (lParam == SW_PARENTCLOSING || lParam == SW_PARENTOPENING) ShowWithOwner(sys, w, wParam != 0);
        return 0;
    case WM_SETICON: {
        // Any wParam other than ICON_SMALL addresses the big icon; the previous handle is
        // returned.
        Hicon& slot = wParam == ICON_SMALL ? w->smallIcon : w->bigIcon;
        const Hicon previous = slot;
        slot = Hicon{static_cast<std::uintptr_t>(lParam)};
        return static_cast<Lresult>(previous.value);
    }
    case WM_GETICON: return static_cast<Lresult>((wParam == ICON_SMALL ? w->smallIcon : w->bigIcon).value);
    default: return 0;
    }
}

Lresult CallWindowProc(WndProc procedure, Hwnd window, std::uint32_t message, Wparam wParam, Lparam lParam) {
    // A null procedure yields 0 without calling anything.
    if (procedure == nullptr) return 0;
    return System().CallProcedure(procedure, window, message, wParam, lParam);
}

}  // namespace os
