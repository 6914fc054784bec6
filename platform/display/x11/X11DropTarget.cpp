/*
 * Acts as an XDND drop target. Handle keeps one drag's state from XdndEnter, through answers to
 * each XdndPosition, to XdndDrop; it then asks for text/uri-list and finishes when the
 * SelectionNotify arrives. Acceptance needs both a uri-list offer seen at Enter and the accepts_
 * callback for the target window, checked at each Position and again at Drop. SendFinished clears
 * the drag, so the next Enter starts from empty state.
 */
#include "platform/display/x11/X11DropTarget.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include <climits>

#include "platform/display/x11/UriList.h"
#include "platform/display/x11/X11Connection.h"

namespace os::x11 {

namespace {

// The protocol version we speak (the source's may be lower, down to 3).
constexpr long kXdndVersion = 5;

std::string HostName() {
    char name[HOST_NAME_MAX + 1] = {};
    // The buffer is zeroed and one byte is held back, so the name stays terminated even when
    // gethostname truncates it.
    if (gethostname(name, sizeof name - 1) != 0) return std::string();
    return name;
}

}  // namespace

X11DropTarget::X11DropTarget(X11Connection& connection, Accepts accepts)
    : connection_(connection), accepts_(std::move(accepts)) {
    Display* d = connection_.Dpy();
    auto intern = [&](const char* n) { return XInternAtom(d, n, False); };
    aware_ = intern("XdndAware");
    enter_ = intern("XdndEnter");
    position_ = intern("XdndPosition");
    status_ = intern("XdndStatus");
    leave_ = intern("XdndLeave");
    drop_ = intern("XdndDrop");
    finished_ = intern("XdndFinished");
    selection_ = intern("XdndSelection");
    actionCopy_ = intern("XdndActionCopy");
    typeList_ = intern("XdndTypeList");
    uriList_ = intern("text/uri-list");
}

void X11DropTarget::SetAware(Window window, bool aware) {
    Display* d = connection_.Dpy();
    if (aware) {
        const long version = kXdndVersion;
        XChangeProperty(d, window, aware_, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&version), 1);
    } else {
        XDeleteProperty(d, window, aware_);
    }
}

bool X11DropTarget::OffersUriList(const XClientMessageEvent& enter) {
    // Up to three types come in the message itself; more are in the source's list.
    if ((enter.data.l[1] & 1) == 0) {
        for (int i = 2; i <= 4; ++i) {
            if (static_cast<Atom>(enter.data.l[i]) == uriList_) return true;
        }
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    // The list is on the source window; it is read without deleting it and capped at 1024 atoms.
    if (XGetWindowProperty(connection_.Dpy(), static_cast<Window>(enter.data.l[0]), typeList_, 0, 1024, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == uriList_;
    }
    if (data != nullptr) XFree(data);
    return found;
}

void X11DropTarget::SendToSource(Atom type, const long (&data)[5]) {
    XEvent m{};
    m.xclient.type = ClientMessage;
    m.xclient.display = connection_.Dpy();
    m.xclient.window = source_;
    m.xclient.message_type = type;
    m.xclient.format = 32;
    for (int i = 0; i < 5; ++i) m.xclient.data.l[i] = data[i];
    XSendEvent(connection_.Dpy(), source_, False, NoEventMask, &m);
    XFlush(connection_.Dpy());
}

void X11DropTarget::SendStatus(Window target, bool accept) {
    // Bit 0 of the flags accepts; a refusal also names no action.
    const long action = accept ? static_cast<long>(actionCopy_) : static_cast<long>(None);
    // Bit 1: send every position (the program decides by where the files land).
    SendToSource(status_, {static_cast<long>(target), (accept ? 1 : 0) | 2, 0, 0, action});
}

void X11DropTarget::SendFinished(Window target, bool accepted) {
    const long action = accepted ? static_cast<long>(actionCopy_) : static_cast<long>(None);
    SendToSource(finished_, {static_cast<long>(target), accepted ? 1 : 0, action, 0, 0});
    // Later Position, Drop or SelectionNotify messages for this drag are then ignored.
    source_ = 0;
    target_ = 0;
    awaitingList_ = false;
}

bool X11DropTarget::Handle(const XEvent& e, Drop& dropped, bool& finished) {
    finished = false;
    Display* d = connection_.Dpy();
    if (e.type == SelectionNotify) {
        const XSelectionEvent& s = e.xselection;
        // Only the list this target asked for counts; anything else is left to other handlers.
        if (s.selection != selection_ || !awaitingList_ || s.requestor != target_) return false;
        dropped = Drop{target_, x_, y_, {}};
        if (s.property != None) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            // The property is deleted as it is read; only 8-bit data is parsed, so any other
            // format ends as an empty drop.
            if (XGetWindowProperty(d, target_, s.property, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format, &count,
                                   &after, &data) == Success &&
                data != nullptr && format == 8) {
                dropped.files = LocalFilesOfUriList(
                    std::string_view(reinterpret_cast<const char*>(data), count), HostName());
            }
            if (data != nullptr) XFree(data);
        }
        // dropped.window is used because SendFinished resets target_; an empty list tells the
        // source the drop was refused.
        SendFinished(dropped.window, !dropped.files.empty());
        finished = true;
        return true;
    }
    if (e.type != ClientMessage || e.xclient.format != 32) return false;
    const XClientMessageEvent& m = e.xclient;
    const auto from = static_cast<Window>(m.data.l[0]);
    if (m.message_type == enter_) {
        source_ = from;
        target_ = m.window;
        // The version is the top byte of data.l[1]; sources below version 3 are never accepted.
        uriListOffered_ = (m.data.l[1] >> 24) >= 3 && OffersUriList(m);
        awaitingList_ = false;
        return true;
    }
    if (m.message_type == position_) {
        if (from != source_) return true;
        target_ = m.window;
        // Root coordinates come packed 16 bits each: 0x00640032 gives x 100, y 50.
        const int rootX = static_cast<int>((m.data.l[2] >> 16) & 0xFFFF);
        const int rootY = static_cast<int>(m.data.l[2] & 0xFFFF);
        Window child = 0;
        // x_ and y_ become target-window device pixels and are what the drop later reports.
        XTranslateCoordinates(d, connection_.Root(), target_, rootX, rootY, &x_, &y_, &child);
        SendStatus(target_, uriListOffered_ && accepts_(target_));
        return true;
    }
    if (m.message_type == leave_) {
        // A Leave from another source does not end the current drag.
        if (from == source_) source_ = target_ = 0;
        return true;
    }
    if (m.message_type == drop_) {
        if (from != source_) return true;
        target_ = m.window;
        if (!uriListOffered_ || !accepts_(target_)) {
            SendFinished(target_, false);
            return true;
        }
        // The list comes as a SelectionNotify to the target window.
        awaitingList_ = true;
        // data.l[2] is the drop's timestamp; the list arrives in the XdndSelection property of the
        // target window.
        XConvertSelection(d, selection_, uriList_, selection_, target_, static_cast<Time>(m.data.l[2]));
        XFlush(d);
        return true;
    }
    return false;
}

}  // namespace os::x11
