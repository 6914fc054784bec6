#pragma once
// The connection to the X server and what every part of the backend shares: the
// screen, the atoms, the error handler. Only platform/display/x11 includes Xlib.
#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/base/PixelFormat.h"

namespace os::x11 {

struct Atoms {
    Atom wmProtocols, wmDeleteWindow, wmState, wmChangeState, wmTransientFor;
    Atom netWmName, netWmWindowType, netWmWindowTypeDialog, netWmWindowTypeNormal;
    Atom netWmPid, netWmPing, netWmUserTime, netWorkarea, netCurrentDesktop;
    Atom utf8String, text, targets, clipboard, incr, transfer;
};

class X11Connection {
public:
    // Opens the display named by DISPLAY, trying a few times: a server that has
    // just started or is resetting refuses some connections. Null when it cannot be
    // opened or offers no true-colour visual of depth 15, 16, 24 or 30 with 16- or
    // 32-bit pixels.
    static std::unique_ptr<X11Connection> Open();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* Dpy() const { return display_; }
    int Screen() const { return screen_; }
    Window Root() const { return root_; }
    Visual* TrueColorVisual() const { return visual_; }
    int Depth() const { return depth_; }
    // How the visual stores a pixel, to convert surface pixels into when presenting.
    const PixelFormat& Format() const { return format_; }
    // The colormap windows of our visual need; None when it is the screen's default
    // visual and windows take the parent's.
    Colormap OwnColormap() const { return colormap_; }
    const Atoms& AtomTable() const { return atoms_; }
    int Fd() const;

    // Whether a window manager runs: someone redirects the root window's children.
    bool HasWindowManager() const;

private:
    struct VisualChoice {
        Visual* visual = nullptr;
        int depth = 0;
        PixelFormat format;
    };
    static std::optional<VisualChoice> ChooseVisual(Display* d, int screen);
    X11Connection(Display* display, const VisualChoice& choice);

    Display* display_;
    int screen_ = 0;
    Window root_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    PixelFormat format_;
    Colormap colormap_ = None;
    Atoms atoms_{};
};

}  // namespace os::x11
