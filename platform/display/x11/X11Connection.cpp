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

// The bits a pixel of this depth takes in images; 0 when the server has no format.
int BitsPerPixel(Display* d, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(d, &count);
    int bits = 0;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    }
    if (formats != nullptr) XFree(formats);
    return bits;
}

bool IsSupportedDepth(int depth) {
    return depth == 15 || depth == 16 || depth == 24 || depth == 30;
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
    const std::optional<VisualChoice> choice = ChooseVisual(d, DefaultScreen(d));
    if (!choice) {
        XCloseDisplay(d);
        return nullptr;
    }
    XSetErrorHandler(&IgnoreError);
    return std::unique_ptr<X11Connection>(new X11Connection(d, *choice));
}

// The screen's default visual when it is true colour of a depth we can convert to;
// otherwise (an 8-bit default, say) a 24-bit true-colour visual of the same screen.
std::optional<X11Connection::VisualChoice> X11Connection::ChooseVisual(Display* d, int screen) {
    auto usable = [&](Visual* v, int depth) -> std::optional<VisualChoice> {
        if (v == nullptr || v->c_class != TrueColor || !IsSupportedDepth(depth)) return std::nullopt;
        const std::optional<PixelFormat> format = PixelFormat::Make(
            static_cast<std::uint32_t>(v->red_mask), static_cast<std::uint32_t>(v->green_mask),
            static_cast<std::uint32_t>(v->blue_mask), BitsPerPixel(d, depth));
        if (!format) return std::nullopt;
        return VisualChoice{v, depth, *format};
    };
    if (auto choice = usable(DefaultVisual(d, screen), DefaultDepth(d, screen))) return choice;
    XVisualInfo info;
    if (XMatchVisualInfo(d, screen, 24, TrueColor, &info)) return usable(info.visual, 24);
    return std::nullopt;
}

X11Connection::X11Connection(Display* display, const VisualChoice& choice) : display_(display) {
    screen_ = DefaultScreen(display_);
    root_ = RootWindow(display_, screen_);
    visual_ = choice.visual;
    depth_ = choice.depth;
    format_ = choice.format;
    if (visual_ != DefaultVisual(display_, screen_)) colormap_ = XCreateColormap(display_, root_, visual_, AllocNone);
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
    if (colormap_ != None) XFreeColormap(display_, colormap_);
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
