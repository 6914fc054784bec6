/*
 * Writes the properties through which a window manager learns about the program's windows, and
 * reads the ones it publishes on the root window. SetProcessProperties and SetUserTime write
 * process id, host name and input time on a top-level window, and AnswerPing echoes a ping back to
 * the root. WorkArea reads _NET_WORKAREA and _NET_CURRENT_DESKTOP through LongsOf and clips the
 * chosen rectangle to the screen. Each function takes the connection for its display, root and
 * interned atoms, and keeps no state of its own.
 */
#include "platform/display/x11/X11Ewmh.h"

#include <X11/Xatom.h>
#include <limits.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace os::x11 {

namespace {

// A property of 32-bit items (CARDINAL and the like) as longs; empty when absent.
std::vector<long> LongsOf(Display* d, Window w, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> out;
    // At most 1024 items are asked for, and a longer property is cut there; a property of another
    // type or format leaves the vector empty, so callers treat wrong data like absent data.
    if (XGetWindowProperty(d, w, property, 0, 1024, False, type, &actual, &format, &count, &after, &data) == Success &&
        data != nullptr && actual == type && format == 32) {
        const long* items = reinterpret_cast<const long*>(data);
        // With format 32, Xlib stores each item in a long, so count items are read at the stride
        // of long even where long is 64 bits.
        out.assign(items, items + count);
    }
    if (data != nullptr) XFree(data);
    return out;
}

}  // namespace

void SetProcessProperties(const X11Connection& c, Window id) {
    Display* d = c.Dpy();
    // Xlib passes format-32 items as longs, whatever their width on the wire.
    const long pid = static_cast<long>(getpid());
    XChangeProperty(d, id, c.AtomTable().netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    // The buffer is zeroed and gethostname gets one byte less than its size, so the name still
    // ends in a null when it is cut.
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') {
        const std::string name = host;
        XChangeProperty(d, id, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size()));
    }
}

bool AnswerPing(const X11Connection& c, const XClientMessageEvent& e) {
    const Atoms& atoms = c.AtomTable();
    if (e.message_type != atoms.wmProtocols || e.format != 32 || static_cast<Atom>(e.data.l[0]) != atoms.netWmPing) {
        return false;
    }
    // The answer is the same message sent back to the root window.
    XEvent reply{};
    reply.xclient = e;
    // Only the window changes to the root; the rest of data.l, the timestamp included, goes back
    // as received.
    reply.xclient.window = c.Root();
    XSendEvent(c.Dpy(), c.Root(), False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
    // Flushed at once, so the answer does not wait in Xlib's output buffer until the next request.
    XFlush(c.Dpy());
    return true;
}

void SetUserTime(const X11Connection& c, Window id, Time time) {
    const long value = static_cast<long>(time);
    XChangeProperty(c.Dpy(), id, c.AtomTable().netWmUserTime, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

RECT WorkArea(const X11Connection& c) {
    Display* d = c.Dpy();
    const RECT screen{0, 0, DisplayWidth(d, c.Screen()), DisplayHeight(d, c.Screen())};
    const Atoms& atoms = c.AtomTable();
    const std::vector<long> areas = LongsOf(d, c.Root(), atoms.netWorkarea, XA_CARDINAL);
    // Fewer than four values cannot hold even one rectangle, so the whole screen is used.
    if (areas.size() < 4) return screen;
    std::size_t desktop = 0;
    const std::vector<long> current = LongsOf(d, c.Root(), atoms.netCurrentDesktop, XA_CARDINAL);
    // The current desktop counts only when its whole rectangle is in the list; e.g. desktop 2
    // needs (2 + 1) * 4 = 12 values, else desktop 0's rectangle is used.
    if (!current.empty() && current[0] >= 0 && (static_cast<std::size_t>(current[0]) + 1) * 4 <= areas.size()) {
        desktop = static_cast<std::size_t>(current[0]);
    }
    const long* a = areas.data() + desktop * 4;
    // Each desktop's entry is x, y, width and height; these become left, top, right and bottom.
    const RECT work{static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[0] + a[2]),
                    static_cast<int>(a[1] + a[3])};
    RECT inside;
    // A work area that misses the screen is a window manager's mistake: ignore it.
    if (!IntersectRect(&inside, &work, &screen)) return screen;
    return inside;
}

}  // namespace os::x11
