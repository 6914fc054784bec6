#include "platform/display/x11/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdlib>

namespace os::x11 {

namespace {

constexpr int kOpenAttempts = 5;

// Errors are expected now and then (a window that went away while a request to it
// was on its way, focus asked for a window the window manager has not shown yet):
// they are harmless here and must never end the program, as the default handler does.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

bool UsableVisual(Display* d, int screen) {
    Visual* v = DefaultVisual(d, screen);
    if (v == nullptr || v->c_class != TrueColor || DefaultDepth(d, screen) != 24) return false;
    if (v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 || v->blue_mask != 0xFF) return false;
    // Our surfaces are 32 bits a pixel; the server must store depth 24 the same way.
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(d, &count);
    bool ok = false;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == 24 && formats[i].bits_per_pixel == 32) ok = true;
    }
    if (formats != nullptr) XFree(formats);
    return ok;
}

}  // namespace

std::unique_ptr<X11Connection> X11Connection::Open() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == 0) return nullptr;
    Display* d = nullptr;
    for (int attempt = 0; attempt < kOpenAttempts && d == nullptr; ++attempt) {
        if (attempt > 0) usleep(static_cast<useconds_t>(20000 * attempt));
        d = XOpenDisplay(nullptr);
    }
    if (d == nullptr) return nullptr;
    if (!UsableVisual(d, DefaultScreen(d))) {
        XCloseDisplay(d);
        return nullptr;
    }
    XSetErrorHandler(&IgnoreError);
    return std::unique_ptr<X11Connection>(new X11Connection(d));
}

X11Connection::X11Connection(Display* display) : display_(display) {
    screen_ = DefaultScreen(display_);
    root_ = RootWindow(display_, screen_);
    visual_ = XDefaultVisual(display_, screen_);
    depth_ = DefaultDepth(display_, screen_);
    auto intern = [&](const char* n) { return XInternAtom(display_, n, False); };
    atoms_.wmProtocols = intern("WM_PROTOCOLS");
    atoms_.wmDeleteWindow = intern("WM_DELETE_WINDOW");
    atoms_.wmState = intern("WM_STATE");
    atoms_.wmChangeState = intern("WM_CHANGE_STATE");
    atoms_.wmTransientFor = XA_WM_TRANSIENT_FOR;
    atoms_.netWmName = intern("_NET_WM_NAME");
    atoms_.netWmWindowType = intern("_NET_WM_WINDOW_TYPE");
    atoms_.netWmWindowTypeDialog = intern("_NET_WM_WINDOW_TYPE_DIALOG");
    atoms_.netWmWindowTypeNormal = intern("_NET_WM_WINDOW_TYPE_NORMAL");
    atoms_.netWmPid = intern("_NET_WM_PID");
    atoms_.netWmPing = intern("_NET_WM_PING");
    atoms_.netWmUserTime = intern("_NET_WM_USER_TIME");
    atoms_.netWorkarea = intern("_NET_WORKAREA");
    atoms_.netCurrentDesktop = intern("_NET_CURRENT_DESKTOP");
    atoms_.utf8String = intern("UTF8_STRING");
    atoms_.text = intern("TEXT");
    atoms_.targets = intern("TARGETS");
    atoms_.clipboard = intern("CLIPBOARD");
    atoms_.incr = intern("INCR");
    atoms_.transfer = intern("OS_SELECTION_TRANSFER");
}

X11Connection::~X11Connection() {
    XCloseDisplay(display_);
}

int X11Connection::Fd() const {
    return ConnectionNumber(display_);
}

bool X11Connection::HasWindowManager() const {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, root_, &a)) return false;
    return (a.all_event_masks & SubstructureRedirectMask) != 0;
}

}  // namespace os::x11
