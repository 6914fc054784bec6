/*
 * Moves CLIPBOARD text both ways through one hidden window. Publish takes ownership, and Handle
 * answers other clients from the event loop through Serve. Read asks the current owner through
 * Convert and blocks in WaitFor for the reply; WaitFor takes only the transfer window's events of
 * one type, so all other events stay queued for the backend. INCR replies are gathered by
 * ReadIncrementally under the deadline their request started.
 */
#include "platform/display/x11/X11Clipboard.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/display/x11/X11Connection.h"
#include "platform/display/x11/X11Text.h"
#include "platform/files/Process.h"

namespace os::x11 {

namespace {

// A Convert and any INCR pieces after it share this one deadline, counted from the request.
constexpr std::uint32_t kReadTimeoutMs = 1000;

// Reads and deletes a property of the transfer window; nullopt when it is missing.
std::optional<std::string> TakeProperty(Display* d, Window w, Atom property, Atom* type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Delete=True removes the property as it is read, which in an INCR transfer asks the owner for
    // the next piece. The length is in 4-byte units, kept small enough that the byte count cannot
    // overflow.
    if (XGetWindowProperty(d, w, property, 0, LONG_MAX / 4, True, AnyPropertyType, &actualType, &format, &count, &after,
                           &data) != Success) {
        return std::nullopt;
    }
    *type = actualType;
    std::optional<std::string> bytes;
    if (actualType != None) {
        // Xlib hands format-32 data as an array of long, so each item takes sizeof(long) bytes,
        // not four.
        const std::size_t size = count * static_cast<std::size_t>(format == 32 ? sizeof(long) : format / 8);
        bytes = std::string(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);
    }
    if (data != nullptr) XFree(data);
    return bytes;
}

}  // namespace

X11Clipboard::X11Clipboard(X11Connection& connection) : connection_(connection) {
    Display* d = connection_.Dpy();
    XSetWindowAttributes a;
    a.event_mask = PropertyChangeMask;
    window_ = XCreateWindow(d, connection_.Root(), -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                            CWEventMask, &a);
}

X11Clipboard::~X11Clipboard() {
    XDestroyWindow(connection_.Dpy(), window_);
}

void X11Clipboard::Publish(std::optional<std::string> text) {
    Display* d = connection_.Dpy();
    const Atom clipboard = connection_.AtomTable().clipboard;
    text_ = text ? ToValidUtf8(*text) : std::string();
    owned_ = text.has_value();
    XSetSelectionOwner(d, clipboard, owned_ ? window_ : None, CurrentTime);
    // The server may leave another client as owner; owned_ then follows what it reports.
    if (owned_ && XGetSelectionOwner(d, clipboard) != window_) owned_ = false;
    XFlush(d);
}

bool X11Clipboard::HasText() {
    if (owned_) return true;
    // Any owner counts, whatever targets it offers, so Read may still return nullopt.
    return XGetSelectionOwner(connection_.Dpy(), connection_.AtomTable().clipboard) != None;
}

std::optional<std::string> X11Clipboard::Read() {
    // Asking ourselves would wait for a SelectionRequest that only Handle answers, and WaitFor
    // leaves that event queued.
    if (owned_) return text_;
    if (!HasText()) return std::nullopt;
    if (std::optional<std::string> text = Convert(connection_.AtomTable().utf8String)) return text;
    if (std::optional<std::string> text = Convert(XA_STRING)) return Latin1ToUtf8(*text);
    return std::nullopt;
}

std::optional<std::string> X11Clipboard::Convert(Atom target) {
    Display* d = connection_.Dpy();
    const Atoms& atoms = connection_.AtomTable();
    const std::uint32_t deadline = GetTickCount() + kReadTimeoutMs;
    // Otherwise a value left over from an earlier transfer would be read as this reply.
    XDeleteProperty(d, window_, atoms.transfer);
    XConvertSelection(d, atoms.clipboard, target, atoms.transfer, window_, CurrentTime);
    XFlush(d);
    XEvent e;
    // Property None means the owner refused this target, so Read tries STRING next.
    if (!WaitFor(SelectionNotify, None, deadline, &e) || e.xselection.property == None) return std::nullopt;
    Atom type = None;
    std::optional<std::string> bytes = TakeProperty(d, window_, atoms.transfer, &type);
    // An INCR reply holds only a size, and TakeProperty has already deleted it, which starts the
    // piece-by-piece transfer.
    if (type == atoms.incr) return ReadIncrementally(deadline);
    return bytes;
}

std::optional<std::string> X11Clipboard::ReadIncrementally(std::uint32_t deadline) {
    // Deleting the INCR property (done when it was read) asks for the first piece;
    // each piece comes as a new value of the property, the last one empty.
    Display* d = connection_.Dpy();
    const Atom transfer = connection_.AtomTable().transfer;
    std::string all;
    for (;;) {
        XEvent e;
        do {
            if (!WaitFor(PropertyNotify, transfer, deadline, &e)) return std::nullopt;
        } while (e.xproperty.state != PropertyNewValue);
        Atom type = None;
        std::optional<std::string> piece = TakeProperty(d, window_, transfer, &type);
        if (!piece) return std::nullopt;
        if (piece->empty()) return all;
        all += *piece;
    }
}

bool X11Clipboard::WaitFor(int type, Atom property, std::uint32_t deadline, XEvent* out) {
    Display* d = connection_.Dpy();
    for (;;) {
        while (XCheckTypedWindowEvent(d, window_, type, out)) {
            if (type != PropertyNotify || out->xproperty.atom == property) return true;
        }
        const std::uint32_t now = GetTickCount();
        // The signed difference survives wraparound of the tick count: deadline 5 against now
        // 4294967295 leaves 6 ms, not a timeout.
        if (static_cast<std::int32_t>(deadline - now) <= 0) return false;
        pollfd p{connection_.Fd(), POLLIN, 0};
        // XEventsQueued reads the arrived bytes into Xlib's queue so the next check can see them.
        if (poll(&p, 1, static_cast<int>(deadline - now)) > 0) XEventsQueued(d, QueuedAfterReading);
    }
}

bool X11Clipboard::Handle(XEvent& e) {
    if (e.type == SelectionRequest) {
        Serve(e.xselectionrequest);
        return true;
    }
    if (e.type == SelectionClear) {
        // Only losing our own CLIPBOARD drops the text; every SelectionClear is still reported as
        // handled.
        if (e.xselectionclear.window == window_ && e.xselectionclear.selection == connection_.AtomTable().clipboard) {
            owned_ = false;
            text_.clear();
        }
        return true;
    }
    return false;
}

void X11Clipboard::Serve(const XSelectionRequestEvent& request) {
    Display* d = connection_.Dpy();
    const Atoms& atoms = connection_.AtomTable();
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = d;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // Requestors from before the property field existed leave it None.
    reply.property = request.property != None ? request.property : request.target;

    const long maxBytes =
        std::max(XExtendedMaxRequestSize(d), XMaxRequestSize(d)) * 4 - 1024;
    bool served = owned_ && request.selection == atoms.clipboard && request.owner == window_;
    if (served && request.target == atoms.targets) {
        const ::Atom list[] = {atoms.targets, atoms.utf8String, XA_STRING, atoms.text};
        XChangeProperty(d, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list), 4);
    } else if (served && (request.target == atoms.utf8String || request.target == atoms.text ||
                          request.target == XA_STRING)) {
        // TEXT is answered like UTF8_STRING; only STRING gets the Latin-1 form.
        const bool latin1 = request.target == XA_STRING;
        const std::string bytes = latin1 ? ToLatin1(text_) : text_;
        // Text too large for one request would need the incremental transfer, which
        // this side does not offer: refuse it rather than fail on the way.
        served = static_cast<long>(bytes.size()) <= maxBytes;
        if (served) {
            XChangeProperty(d, request.requestor, reply.property, latin1 ? XA_STRING : atoms.utf8String, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
        }
    } else {
        served = false;
    }
    // A refusal still sends SelectionNotify, with property None, so the requestor stops waiting.
    if (!served) reply.property = None;
    XSendEvent(d, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(d);
}

}  // namespace os::x11
