// What the end-to-end tests need from X that no installed tool does without a
// window manager:
//   close W                 sends W the window manager's close request (WM_DELETE_WINDOW)
//   moveresize W X Y WD HT  moves and resizes W in one request, as a frame drag does
//   iconify W | restore W   does what a window manager does to iconify or restore W:
//                           sets its WM_STATE and unmaps or maps it
//   wm-ready                waits up to 10 s until a window manager manages a window of
//                           its own making (status 1 if none does): a manager that has
//                           announced itself may still drop the requests of its first moments
//   ping W                  sends W a window manager's _NET_WM_PING and waits up to
//                           5 s for the answer on the root window; status 1 without one
// W is a window id as xdotool prints it (decimal).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

void SetWmState(Display* d, Window w, long state) {
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    const long value[2] = {state, None};
    XChangeProperty(d, w, wmState, wmState, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(value), 2);
}

// Pings w as a window manager does and waits for the same message to come back
// through the root window.
bool Ping(Display* d, Window w) {
    const Window root = DefaultRootWindow(d);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    XSelectInput(d, root, SubstructureNotifyMask);
    const long stamp = 4242;  // any server time will do; the answer must carry it back
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(ping);
    e.xclient.data.l[1] = stamp;
    e.xclient.data.l[2] = static_cast<long>(w);
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    for (int waited = 0; waited < 500; ++waited) {
        while (XPending(d) > 0) {
            XEvent in;
            XNextEvent(d, &in);
            if (in.type == ClientMessage && in.xclient.window == root && in.xclient.message_type == protocols &&
                static_cast<Atom>(in.xclient.data.l[0]) == ping && in.xclient.data.l[1] == stamp &&
                static_cast<Window>(in.xclient.data.l[2]) == w) {
                return true;
            }
        }
        usleep(10000);
    }
    return false;
}

bool HasWmState(Display* d, Window w) {
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(d, w, wmState, 0, 2, False, wmState, &type, &format, &count, &after, &data) ==
                           Success &&
                       type == wmState && count > 0;
    if (data != nullptr) XFree(data);
    return found;
}

// Maps a small window, again each half second, until the window manager manages it.
bool WaitForWindowManager(Display* d) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    bool managed = false;
    for (int tries = 0; tries < 20 && !managed; ++tries) {
        XMapWindow(d, w);
        XSync(d, False);
        for (int waited = 0; waited < 50 && !managed; ++waited) {
            managed = HasWmState(d, w);
            if (!managed) usleep(10000);
        }
    }
    XDestroyWindow(d, w);
    XSync(d, False);
    return managed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "wm-ready") == 0) {
        Display* d = XOpenDisplay(nullptr);
        if (d == nullptr) return 3;
        const bool ready = WaitForWindowManager(d);
        XCloseDisplay(d);
        return ready ? 0 : 1;
    }
    if (argc < 3) {
        std::fputs("usage: e2e_xhelper wm-ready | close|moveresize|iconify|restore|ping WINDOW [X Y WIDTH HEIGHT]\n", stderr);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fputs("e2e_xhelper: no X display\n", stderr);
        return 3;
    }
    const Window w = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    const char* what = argv[1];
    int status = 0;
    if (std::strcmp(what, "close") == 0) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &e);
    } else if (std::strcmp(what, "moveresize") == 0 && argc == 7) {
        XMoveResizeWindow(d, w, std::atoi(argv[3]), std::atoi(argv[4]), static_cast<unsigned>(std::atoi(argv[5])),
                          static_cast<unsigned>(std::atoi(argv[6])));
    } else if (std::strcmp(what, "iconify") == 0) {
        SetWmState(d, w, IconicState);
        XUnmapWindow(d, w);
    } else if (std::strcmp(what, "restore") == 0) {
        SetWmState(d, w, NormalState);
        XMapWindow(d, w);
    } else if (std::strcmp(what, "ping") == 0) {
        status = Ping(d, w) ? 0 : 1;
    } else {
        std::fprintf(stderr, "e2e_xhelper: unknown command %s\n", what);
        status = 2;
    }
    XSync(d, False);
    XCloseDisplay(d);
    return status;
}
