// A drag source of our own for the end-to-end tests: drags files onto a window by the
// XDND protocol, as a file manager does, without moving the pointer.
//   e2e_drag_source W X Y FILE...
// W is the target window's id (decimal, as xdotool prints it), X Y the point in its
// client area where the files are dropped. Prints "ACCEPTED" or "REFUSED" after the
// target's status, then "FINISHED 1" (or 0) when the target says it is done; exits 0
// only when the drop was taken.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <poll.h>

namespace {

// Interned atom ids for the XDND messages, the selection, the copy action and the uri-list type,
// all filled in before any message is sent.
struct Atoms {
    Atom enter, position, status, leave, drop, finished, selection, copy, uriList;
};

// Percent-encodes every byte outside letters, digits and "/.-_~" as %XX in upper-case hex; a space
// (0x20) becomes "%20", and a multi-byte UTF-8 character becomes one escape per byte.
std::string Escaped(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
            c == '-' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A format-32 ClientMessage carrying five longs, sent to the target window with no event mask;
// XFlush sends it now instead of leaving it in Xlib's buffer.
void Send(Display* d, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(d, target, False, NoEventMask, &e);
    XFlush(d);
}

// The next event within the time left; false when none came.
bool NextEvent(Display* d, XEvent* e, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (XPending(d) > 0) {
            XNextEvent(d, e);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left.count()));
    }
}

}  // namespace

// Returns 2 on bad usage or no display, 1 on refusal, a failed finish or a timeout, and 0 only for
// a finished drop.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s WINDOW X Y FILE...\n", argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return 2;
    // Base 0 also accepts a 0x-prefixed hexadecimal id.
    const Window target = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    std::string list;
    for (int i = 4; i < argc; ++i) list += "file://" + Escaped(argv[i]) + "\r\n";

    Atoms a{};
    a.enter = XInternAtom(d, "XdndEnter", False);
    a.position = XInternAtom(d, "XdndPosition", False);
    a.status = XInternAtom(d, "XdndStatus", False);
    a.leave = XInternAtom(d, "XdndLeave", False);
    a.drop = XInternAtom(d, "XdndDrop", False);
    a.finished = XInternAtom(d, "XdndFinished", False);
    a.selection = XInternAtom(d, "XdndSelection", False);
    a.copy = XInternAtom(d, "XdndActionCopy", False);
    a.uriList = XInternAtom(d, "text/uri-list", False);

    const Window root = DefaultRootWindow(d);
    // An unmapped 1×1 window serves as the source id; owning XdndSelection makes the target's data
    // requests arrive here as SelectionRequest events.
    const Window source = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, a.selection, source, CurrentTime);
    int rootX = 0, rootY = 0;
    Window child = 0;
    // XDND positions are in root coordinates, so the client-area point is translated against the
    // root window.
    XTranslateCoordinates(d, target, root, x, y, &rootX, &rootY, &child);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // 5 in the top byte of l[1] is protocol version 5; bit 0 left clear means the types are listed
    // in l[2..4], here only text/uri-list.
    Send(d, target, a.enter, static_cast<long>(source), 5L << 24, static_cast<long>(a.uriList), 0, 0);
    // The root x goes in the high 16 bits and the root y in the low 16 bits: (100, 50) packs to
    // 0x00640032.
    Send(d, target, a.position, static_cast<long>(source), 0, (static_cast<long>(rootX) << 16) | rootY, CurrentTime,
         static_cast<long>(a.copy));
    XEvent e;
    bool dropped = false;
    while (NextEvent(d, &e, deadline)) {
        // Only the first status leads to a drop; later status messages are ignored once `dropped`
        // is set.
        if (e.type == ClientMessage && e.xclient.message_type == a.status && !dropped) {
            const bool accepted = (e.xclient.data.l[1] & 1) != 0;
            std::printf("%s\n", accepted ? "ACCEPTED" : "REFUSED");
            std::fflush(stdout);
            if (!accepted) {
                Send(d, target, a.leave, static_cast<long>(source), 0, 0, 0, 0);
                return 1;
            }
            Send(d, target, a.drop, static_cast<long>(source), 0, CurrentTime, 0, 0);
            dropped = true;
        } else if (e.type == SelectionRequest) {
            // Any target other than uri-list gets a reply with property None, which tells the
            // requestor the conversion failed.
            const XSelectionRequestEvent& r = e.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = r.requestor;
            reply.xselection.selection = r.selection;
            reply.xselection.target = r.target;
            reply.xselection.time = r.time;
            reply.xselection.property = None;
            if (r.target == a.uriList && r.property != None) {
                XChangeProperty(d, r.requestor, r.property, a.uriList, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
                reply.xselection.property = r.property;
            }
            XSendEvent(d, r.requestor, False, NoEventMask, &reply);
            XFlush(d);
        } else if (e.type == ClientMessage && e.xclient.message_type == a.finished) {
            // Bit 0 of l[1] reports whether the target took the drop.
            const long accepted = e.xclient.data.l[1] & 1;
            std::printf("FINISHED %ld\n", accepted);
            return accepted != 0 ? 0 : 1;
        }
    }
    // Reached when the 10-second deadline passes without a finish.
    std::printf("TIMEOUT\n");
    return 1;
}
