#include "platform/display/x11/X11Backend.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <bit>
#include <cstring>

#include "platform/base/Monitors.h"
#include "platform/display/x11/X11Display.h"
#include "platform/display/x11/X11Ewmh.h"
#include "platform/display/x11/X11Icon.h"
#include "platform/display/x11/X11Monitors.h"
#include "platform/display/x11/X11Scale.h"
#include "platform/display/x11/X11Text.h"
#include "platform/files/Process.h"
#include "platform/window/ClientSurface.h"
#include "platform/window/Window.h"

namespace os::x11 {

namespace {

// While a long operation pumps messages, what it draws reaches the screen about
// 60 times a second.
constexpr std::uint32_t kPresentIntervalMs = 16;

constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | FocusChangeMask | StructureNotifyMask | PropertyChangeMask;

unsigned CursorShapeOf(std::uintptr_t id) {
    switch (id) {
    case IDC_IBEAM: return XC_xterm;
    case IDC_WAIT: return XC_watch;
    case IDC_APPSTARTING: return XC_watch;
    case IDC_CROSS: return XC_crosshair;
    case IDC_UPARROW: return XC_sb_up_arrow;
    case IDC_SIZE:
    case IDC_SIZEALL: return XC_fleur;
    case IDC_SIZENWSE: return XC_bottom_right_corner;
    case IDC_SIZENESW: return XC_bottom_left_corner;
    case IDC_SIZEWE: return XC_sb_h_double_arrow;
    case IDC_SIZENS: return XC_sb_v_double_arrow;
    case IDC_NO: return XC_X_cursor;
    case IDC_HAND: return XC_hand2;
    default: return XC_left_ptr;
    }
}

// The logical pixels inside a device area (monitors and work areas), so that what
// the window system places there stays on it.
RECT LogicalInside(const RECT& r, int scale) {
    return RECT{CeilDiv(r.left, scale), CeilDiv(r.top, scale), FloorDiv(r.right, scale), FloorDiv(r.bottom, scale)};
}

std::string ProgramName() {
    const std::string path = GetModuleFileName();
    if (path.empty()) return "program";
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

X11Backend::X11Backend(std::unique_ptr<X11Connection> connection)
    : connection_(std::move(connection)),
      keyboard_(*connection_),
      clipboard_(*connection_),
      drops_(*connection_, [this](Window id) {
          Hwnd h;
          const TopWindow* w = FindX(id, &h);
          return w != nullptr && w->state.acceptsFiles && w->state.enabled;
      }) {
    gc_ = XCreateGC(connection_->Dpy(), connection_->Root(), 0, nullptr);
    // Decided once, before any window exists: surfaces are made at this scale.
    scale_ = DesktopScale(connection_->Dpy());
    SetDisplayScale(scale_);
}

X11Backend::~X11Backend() {
    Display* d = connection_->Dpy();
    for (auto& [h, w] : windows_) {
        keyboard_.DestroyContext(w.ic);
        if (w.id != 0) XDestroyWindow(d, w.id);
    }
    for (auto& [id, c] : cursors_) XFreeCursor(d, c);
    XFreeGC(d, gc_);
    XFlush(d);
}

RECT X11Backend::ScreenRect() { return LogicalInside(WorkArea(*connection_), scale_); }

RECT X11Backend::MonitorAreaOf(const RECT& r) { return MonitorAreaOfDevice(ToDevice(r)); }

RECT X11Backend::MonitorAreaOfDevice(const RECT& r) {
    const RECT work = WorkArea(*connection_);
    return LogicalInside(UsablePart(MonitorHolding(Monitors(*connection_), r, work), work), scale_);
}

RECT X11Backend::MonitorAreaAtPointer() {
    const POINT p = PointerPosition(*connection_);
    return MonitorAreaOfDevice(RECT{p.x, p.y, p.x, p.y});
}

// ---- windows ---------------------------------------------------------------------------

void X11Backend::TopLevelCreated(Hwnd window, const TopLevelState& state, std::string_view title) {
    TopWindow& w = windows_[window];
    w.state = state;
    w.title = title;
    Apply(window, w);
}

void X11Backend::TopLevelChanged(Hwnd window, const TopLevelState& state) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    const TopLevelState before = it->second.state;
    it->second.state = state;
    if (it->second.id != 0 && state.owner != before.owner) SetOwner(it->second);
    if (it->second.id != 0 && state.acceptsFiles != before.acceptsFiles) drops_.SetAware(it->second.id, state.acceptsFiles);
    if (it->second.id != 0 && state.minClient != before.minClient) SetSizeHints(it->second);
    Apply(window, it->second);
}

void X11Backend::TitleChanged(Hwnd window, std::string_view title) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    it->second.title = title;
    if (it->second.id != 0) SetTitle(it->second);
}

void X11Backend::TopLevelDestroyed(Hwnd window) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    TopWindow& w = it->second;
    if (grabbed_ == window) SetCapture(Hwnd{});
    keyboard_.DestroyContext(w.ic);
    if (w.id != 0) {
        byId_.erase(w.id);
        XDestroyWindow(connection_->Dpy(), w.id);
    }
    windows_.erase(it);
    XFlush(connection_->Dpy());
}

void X11Backend::Apply(Hwnd h, TopWindow& w) {
    // The application's zero-size pop-up never gets an X window.
    if (w.id == 0) {
        if (w.state.client.IsEmpty()) return;
        CreateXWindow(h, w);
    } else if (w.state.client != w.geometry && !w.state.client.IsEmpty()) {
        const RECT c = ToDevice(w.state.client);
        XMoveResizeWindow(connection_->Dpy(), w.id, c.left, c.top, static_cast<unsigned>(c.Width()),
                          static_cast<unsigned>(c.Height()));
        w.pendingMoves.push_back(w.state.client);
        w.geometry = w.state.client;
        SetSizeHints(w);
    }
    Shown shown = Shown::Withdrawn;
    if (w.state.hiddenWithOwner || (w.state.visible && w.state.minimized)) {
        // Windows hidden with their owner stay iconic, as the owner is.
        shown = Shown::Iconic;
    } else if (w.state.visible) {
        shown = Shown::Normal;
    }
    SetShown(w, shown);
}

void X11Backend::CreateXWindow(Hwnd h, TopWindow& w) {
    Display* d = connection_->Dpy();
    const RECT c = ToDevice(w.state.client);
    XSetWindowAttributes a;
    // No background: the server leaves exposed pixels alone until we present ours,
    // and keeps what it has when the window grows, so nothing flickers.
    a.background_pixmap = None;
    a.bit_gravity = NorthWestGravity;
    a.event_mask = kEventMask;
    a.cursor = cursor_;
    unsigned long mask = CWBackPixmap | CWBitGravity | CWEventMask | CWCursor;
    // A visual other than the screen's default needs its own colormap, and a border
    // pixel of its own, or the server refuses the window.
    if (connection_->OwnColormap() != None) {
        a.colormap = connection_->OwnColormap();
        a.border_pixel = 0;
        mask |= CWColormap | CWBorderPixel;
    }
    w.id = XCreateWindow(d, connection_->Root(), c.left, c.top, static_cast<unsigned>(c.Width()),
                         static_cast<unsigned>(c.Height()), 0, connection_->Depth(), InputOutput,
                         connection_->TrueColorVisual(), mask, &a);
    w.geometry = w.state.client;
    byId_[w.id] = h;

    long extra = 0;
    w.ic = keyboard_.CreateContext(w.id, &extra);
    if (extra != 0) XSelectInput(d, w.id, kEventMask | extra);

    const Atoms& atoms = connection_->AtomTable();
    ::Atom protocols[] = {atoms.wmDeleteWindow, atoms.netWmPing};
    XSetWMProtocols(d, w.id, protocols, 2);
    SetProcessProperties(*connection_, w.id);
    // A window that comes up in answer to the user's latest input says so, so that
    // a window manager's focus-stealing rules let it take the focus.
    if (lastUserTime_ != CurrentTime) SetUserTime(*connection_, w.id, lastUserTime_);
    std::string name = ProgramName();
    std::string className = name;
    if (!className.empty() && className[0] >= 'a' && className[0] <= 'z') className[0] = static_cast<char>(className[0] - 32);
    XClassHint hint;
    hint.res_name = name.data();
    hint.res_class = className.data();
    XSetClassHint(d, w.id, &hint);
    SetTitle(w);
    SetSizeHints(w);
    SetOwner(w);
    SetNetWmIcon(d, w.id);
    if (w.state.acceptsFiles) drops_.SetAware(w.id, true);
}

void X11Backend::SetTitle(const TopWindow& w) {
    Display* d = connection_->Dpy();
    const Atoms& atoms = connection_->AtomTable();
    const std::string utf8 = ToValidUtf8(w.title);
    const std::string latin1 = ToLatin1(w.title);
    XChangeProperty(d, w.id, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
    XChangeProperty(d, w.id, atoms.netWmName, atoms.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
}

void X11Backend::SetSizeHints(const TopWindow& w) {
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) return;
    const RECT c = ToDevice(w.state.client);
    // The position is the client area's own: the window manager puts its frame
    // around it rather than moving it.
    hints->flags = PPosition | PSize | PWinGravity;
    hints->x = c.left;
    hints->y = c.top;
    hints->width = c.Width();
    hints->height = c.Height();
    hints->win_gravity = StaticGravity;
    if (!w.state.sizable) {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = c.Width();
        hints->min_height = hints->max_height = c.Height();
    } else if (w.state.minClient.cx > 0 || w.state.minClient.cy > 0) {
        // The window manager keeps the user from making it smaller than this.
        hints->flags |= PMinSize;
        hints->min_width = w.state.minClient.cx * scale_;
        hints->min_height = w.state.minClient.cy * scale_;
    }
    XSetWMNormalHints(connection_->Dpy(), w.id, hints);
    XFree(hints);
}

void X11Backend::SetOwner(const TopWindow& w) {
    Display* d = connection_->Dpy();
    const Atoms& atoms = connection_->AtomTable();
    Window owner = 0;
    if (auto it = windows_.find(w.state.owner); it != windows_.end()) owner = it->second.id;
    if (owner != 0) {
        XSetTransientForHint(d, w.id, owner);
    } else {
        XDeleteProperty(d, w.id, atoms.wmTransientFor);
    }
    // Only a window that stays above another one on screen is a dialog; forms owned
    // by the application's hidden pop-up are ordinary windows.
    const ::Atom type = owner != 0 ? atoms.netWmWindowTypeDialog : atoms.netWmWindowTypeNormal;
    XChangeProperty(d, w.id, atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
}

namespace {

// The state a window manager gives the window when it is mapped next; the input
// hint asks it to let the window take the keyboard focus.
void SetInitialState(Display* d, ::Window id, int state) {
    XWMHints* hints = XAllocWMHints();
    if (hints == nullptr) return;
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = state;
    XSetWMHints(d, id, hints);
    XFree(hints);
}

}  // namespace

void X11Backend::SetShown(TopWindow& w, Shown shown) {
    if (shown == w.shown) return;
    Display* d = connection_->Dpy();
    const Shown before = w.shown;
    w.shown = shown;
    switch (shown) {
    case Shown::Withdrawn:
        XWithdrawWindow(d, w.id, connection_->Screen());
        break;
    case Shown::Normal: {
        SetInitialState(d, w.id, NormalState);
        // Mapping an iconic window also asks the window manager to restore it.
        XMapWindow(d, w.id);
        break;
    }
    case Shown::Iconic:
        if (!connection_->HasWindowManager()) {
            // Nobody could keep it iconic: off the screen it goes.
            XUnmapWindow(d, w.id);
        } else if (before == Shown::Withdrawn) {
            SetInitialState(d, w.id, IconicState);
            XMapWindow(d, w.id);
        } else {
            XIconifyWindow(d, w.id, connection_->Screen());
        }
        break;
    }
    XFlush(d);
}

void X11Backend::Damaged(Hwnd window, const RECT& clientRect) {
    auto it = windows_.find(window);
    if (it != windows_.end()) it->second.damage.Union(ToDevice(clientRect));
}

void X11Backend::Present(bool force) {
    const std::uint32_t now = GetTickCount();
    if (!force && now - lastPresent_ < kPresentIntervalMs) return;
    lastPresent_ = now;
    Display* d = connection_->Dpy();
    bool drew = false;
    for (auto& [h, w] : windows_) {
        if (w.id == 0 || !w.viewable || w.damage.IsEmpty()) continue;
        Surface* s = detail::ClientSurface(h, nullptr);
        if (s == nullptr || s->Width() == 0 || s->Height() == 0) continue;
        w.damage.Intersect(s->Bounds());
        if (connection_->Format().IsSurfaceFormat()) {
            PutAsItIs(w, *s);
        } else {
            PutConverted(w, *s);
        }
        w.damage.SetEmpty();
        drew = true;
    }
    if (drew) XFlush(d);
}

void X11Backend::PutAsItIs(const TopWindow& w, Surface& s) {
    Display* d = connection_->Dpy();
    // The image borrows the surface's pixels: 0x00RRGGBB words in memory order.
    XImage* image = XCreateImage(d, connection_->TrueColorVisual(), static_cast<unsigned>(connection_->Depth()),
                                 ZPixmap, 0, reinterpret_cast<char*>(s.Pixels()), static_cast<unsigned>(s.Width()),
                                 static_cast<unsigned>(s.Height()), 32, s.Width() * 4);
    if (image == nullptr) return;
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    for (const RECT& r : w.damage.Rects()) {
        XPutImage(d, w.id, gc_, image, r.left, r.top, r.left, r.top, static_cast<unsigned>(r.Width()),
                  static_cast<unsigned>(r.Height()));
    }
    image->data = nullptr;  // the surface keeps its pixels
    XDestroyImage(image);
}

void X11Backend::PutConverted(const TopWindow& w, const Surface& s) {
    Display* d = connection_->Dpy();
    const PixelFormat& format = connection_->Format();
    const int bits = format.BytesPerPixel() * 8;
    for (const RECT& r : w.damage.Rects()) {
        std::vector<std::uint8_t> pixels = format.ConvertRect(s, r);
        if (pixels.empty()) continue;
        XImage* image = XCreateImage(d, connection_->TrueColorVisual(), static_cast<unsigned>(connection_->Depth()),
                                     ZPixmap, 0, reinterpret_cast<char*>(pixels.data()), static_cast<unsigned>(r.Width()),
                                     static_cast<unsigned>(r.Height()), bits, r.Width() * format.BytesPerPixel());
        if (image == nullptr) continue;
        image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        XPutImage(d, w.id, gc_, image, 0, 0, r.left, r.top, static_cast<unsigned>(r.Width()),
                  static_cast<unsigned>(r.Height()));
        image->data = nullptr;  // the vector keeps its bytes
        XDestroyImage(image);
    }
}

PumpResult X11Backend::Pump(int timeoutMs) {
    Display* d = connection_->Dpy();
    // Waiting means the program is idle: what it drew goes to the screen now.
    Present(timeoutMs != 0);
    if (timeoutMs == 0) {
        // Events already read cost nothing to look at; asking the server is a system
        // call, which the window system does at most once a millisecond.
        if (XEventsQueued(d, QueuedAlready) == 0 && XPending(d) == 0) return PumpResult::TimedOut;
        DrainQueue();
        return PumpResult::Delivered;
    }
    const std::uint32_t start = GetTickCount();
    for (;;) {
        if (XPending(d) > 0) {
            DrainQueue();
            return PumpResult::Delivered;
        }
        int wait = -1;
        if (timeoutMs > 0) {
            const std::uint32_t spent = GetTickCount() - start;
            if (spent >= static_cast<std::uint32_t>(timeoutMs)) return PumpResult::TimedOut;
            wait = timeoutMs - static_cast<int>(spent);
        }
        pollfd p{connection_->Fd(), POLLIN, 0};
        const int n = poll(&p, 1, wait);
        if (n == 0) return PumpResult::TimedOut;
        if (n < 0 && errno != EINTR) return PumpResult::TimedOut;
    }
}

// ---- focus, capture, cursor ---------------------------------------------------------------

void X11Backend::Activate(Hwnd window) {
    auto it = windows_.find(window);
    if (it == windows_.end() || it->second.id == 0) return;
    TopWindow& w = it->second;
    // The latest activation wins, also over windows still on their way to the screen.
    for (auto& [other, o] : windows_) o.wantsFocus = false;
    XRaiseWindow(connection_->Dpy(), w.id);
    // Only a viewable window can take the focus; one on its way to the screen takes it
    // when it arrives.
    if (w.viewable) {
        Focus(w);
    } else {
        w.wantsFocus = true;
    }
    XFlush(connection_->Dpy());
}

void X11Backend::Focus(TopWindow& w) {
    w.wantsFocus = false;
    Display* d = connection_->Dpy();
    focusRequestSerial_ = NextRequest(d);
    XSetInputFocus(d, w.id, RevertToParent, CurrentTime);
}

void X11Backend::SetCapture(Hwnd window) {
    Display* d = connection_->Dpy();
    auto it = windows_.find(window);
    if (it == windows_.end() || it->second.id == 0) {
        if (grabbed_) XUngrabPointer(d, CurrentTime);
        grabbed_ = Hwnd{};
    } else {
        // The pointer stays ours beyond the window's edges until the capture ends.
        XGrabPointer(d, it->second.id, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, None, CurrentTime);
        grabbed_ = window;
    }
    XFlush(d);
}

void X11Backend::SetCursor(Hcursor cursor) {
    Display* d = connection_->Dpy();
    Cursor c = None;
    if (cursor) {
        auto it = cursors_.find(cursor.value);
        if (it == cursors_.end()) it = cursors_.emplace(cursor.value, XCreateFontCursor(d, CursorShapeOf(cursor.value))).first;
        c = it->second;
    }
    if (c == cursor_) return;
    cursor_ = c;
    for (auto& [h, w] : windows_) {
        if (w.id != 0) XDefineCursor(d, w.id, c);
    }
    XFlush(d);
}

}  // namespace os::x11

namespace os {

std::unique_ptr<Backend> OpenX11Display() {
    std::unique_ptr<x11::X11Connection> connection = x11::X11Connection::Open();
    if (!connection) return nullptr;
    return std::make_unique<x11::X11Backend>(std::move(connection));
}

}  // namespace os
