// X events turned into what the window system hears: input, frame changes, exposure,
// focus, close requests, iconify and restore, and the clipboard's traffic.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "platform/display/x11/X11Backend.h"
#include "platform/display/x11/X11Ewmh.h"
#include "platform/window/Messages.h"

namespace os::x11 {

X11Backend::TopWindow* X11Backend::FindX(Window id, Hwnd* h) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return nullptr;
    auto w = windows_.find(it->second);
    if (w == windows_.end()) return nullptr;
    *h = it->second;
    return &w->second;
}

void X11Backend::DrainQueue() {
    Display* d = connection_->Dpy();
    while (XEventsQueued(d, QueuedAlready) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        // The input method may take key events for itself (composing a character).
        if (XFilterEvent(&e, None)) continue;
        Dispatch(e);
    }
}

void X11Backend::Dispatch(XEvent& e) {
    if (clipboard_.Handle(e)) return;
    if (e.type == MappingNotify) {
        XRefreshKeyboardMapping(&e.xmapping);
        return;
    }
    Hwnd h;
    TopWindow* w = FindX(e.xany.window, &h);
    if (w == nullptr || host_ == nullptr) return;
    switch (e.type) {
    case KeyPress:
    case KeyRelease: OnKey(h, *w, e.xkey); break;
    case ButtonPress:
    case ButtonRelease: {
        if (e.type == ButtonPress) NoteUserInput(*w, e.xbutton.time);
        const unsigned b = e.xbutton.button;
        // Buttons 4 and 5 are the wheel turned away from the user and towards: one press
        // a notch, with a release that means nothing. 6 and up (sideways, side buttons)
        // are not used.
        if (b == Button4 || b == Button5) {
            if (e.type == ButtonPress) {
                host_->MouseWheel(h, b == Button4 ? WHEEL_DELTA : -WHEEL_DELTA, ToLogical(e.xbutton.x, e.xbutton.y));
            }
            break;
        }
        if (b < Button1 || b > Button3) break;
        const MouseButton button = b == Button1 ? MouseButton::Left : b == Button2 ? MouseButton::Middle : MouseButton::Right;
        host_->MouseButton(h, button, e.type == ButtonPress, ToLogical(e.xbutton.x, e.xbutton.y));
        break;
    }
    case MotionNotify: host_->MouseMoved(h, ToLogical(e.xmotion.x, e.xmotion.y)); break;
    case Expose: {
        const RECT r{e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width, e.xexpose.y + e.xexpose.height};
        // The surface still holds the pixels: show them again at once, and let the
        // window paint over them as well.
        w->damage.Union(r);
        host_->Exposed(h, LogicalCover(r, scale_));
        break;
    }
    case ConfigureNotify: OnConfigure(h, *w, e.xconfigure); break;
    case MapNotify:
        w->viewable = true;
        if (w->wantsFocus) Focus(*w);
        break;
    case UnmapNotify: w->viewable = false; break;
    case FocusIn:
    case FocusOut: OnFocus(h, *w, e.xfocus); break;
    case PropertyNotify: OnProperty(h, *w, e.xproperty); break;
    case SelectionNotify: OnDrag(h, e); break;
    case ClientMessage: {
        if (AnswerPing(*connection_, e.xclient)) break;
        if (OnDrag(h, e)) break;
        const Atoms& atoms = connection_->AtomTable();
        if (e.xclient.message_type == atoms.wmProtocols && e.xclient.format == 32 &&
            static_cast<::Atom>(e.xclient.data.l[0]) == atoms.wmDeleteWindow) {
            host_->CloseRequested(h);
        }
        break;
    }
    default: break;
    }
}

bool X11Backend::OnDrag(Hwnd h, const XEvent& e) {
    X11DropTarget::Drop dropped;
    bool finished = false;
    if (!drops_.Handle(e, dropped, finished)) return false;
    if (finished && !dropped.files.empty()) host_->FilesDropped(h, ToLogical(dropped.x, dropped.y), std::move(dropped.files));
    return true;
}

void X11Backend::NoteUserInput(const TopWindow& w, Time time) {
    lastUserTime_ = time;
    SetUserTime(*connection_, w.id, time);
}

void X11Backend::OnKey(Hwnd h, TopWindow& w, XKeyEvent& e) {
    if (e.type == KeyPress) NoteUserInput(w, e.time);
    const KeyEvent k = keyboard_.Translate(e, w.ic);
    if (!k.skip) host_->Key(h, k.virtualKey, k.action, k.text);
}

void X11Backend::OnConfigure(Hwnd h, TopWindow& w, const XConfigureEvent& e) {
    // A synthetic notification (from the window manager) is in root coordinates; a
    // real one is relative to the parent, which is a frame under a reparenting
    // window manager: ask where the window really is then.
    int x = e.x;
    int y = e.y;
    if (!e.send_event) {
        Window child = 0;
        XTranslateCoordinates(connection_->Dpy(), w.id, connection_->Root(), 0, 0, &x, &y, &child);
    }
    // In logical pixels; a device size that is not a whole number of logical pixels
    // loses its last part (the surface covers the rest).
    const POINT at = ToLogical(x, y);
    const RECT r{at.x, at.y, at.x + e.width / scale_, at.y + e.height / scale_};
    // Our own requests come back as notifications too: those are no news.
    for (auto it = w.pendingMoves.begin(); it != w.pendingMoves.end(); ++it) {
        if (*it == r) {
            w.pendingMoves.erase(w.pendingMoves.begin(), it + 1);
            return;
        }
    }
    if (r == w.geometry) return;
    w.geometry = r;
    host_->Configured(h, r);
}

void X11Backend::OnFocus(Hwnd h, TopWindow& w, const XFocusChangeEvent& e) {
    // Focus that only follows the pointer, and the passing changes of a grab, are not
    // the user choosing a window.
    if (e.mode == NotifyGrab || e.mode == NotifyUngrab || e.detail == NotifyPointer) return;
    const bool in = e.type == FocusIn;
    keyboard_.Focus(w.ic, in);
    if (in) {
        for (std::uint8_t vk : keyboard_.ForgetReleasedKeys()) host_->Key(h, vk, KeyAction::Release, {});
    }
    if (e.serial < focusRequestSerial_) return;
    host_->FocusChanged(h, in);
}

long X11Backend::WmStateOf(Window id) {
    const Atoms& atoms = connection_->AtomTable();
    ::Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(connection_->Dpy(), id, atoms.wmState, 0, 2, False, atoms.wmState, &type, &format, &count,
                           &after, &data) != Success) {
        return WithdrawnState;
    }
    const long state = data != nullptr && count > 0 && format == 32 ? reinterpret_cast<long*>(data)[0] : WithdrawnState;
    if (data != nullptr) XFree(data);
    return state;
}

void X11Backend::OnProperty(Hwnd h, TopWindow& w, const XPropertyEvent& e) {
    const Atoms& atoms = connection_->AtomTable();
    if (e.atom != atoms.wmState || e.state != PropertyNewValue) return;
    const long state = WmStateOf(w.id);
    const bool iconic = state == IconicState;
    if (iconic == w.iconicByWm) return;
    w.iconicByWm = iconic;
    // Window managers iconify and restore a window together with the windows it owns.
    // An owned window that only follows its owner is no news: the owner's own change
    // is reported (or has been), and reporting both would minimize or restore twice.
    if (auto owner = windows_.find(w.state.owner); owner != windows_.end() && owner->second.id != 0) {
        if ((WmStateOf(owner->second.id) == IconicState) == iconic) return;
    }
    // Only a change the program did not ask for is news: the user iconified or
    // restored the window from outside.
    if (iconic && w.state.visible && !w.state.minimized && !w.state.hiddenWithOwner) {
        host_->MinimizeRequested(h, true);
    } else if (!iconic && state == NormalState && (w.state.minimized || w.state.hiddenWithOwner)) {
        host_->MinimizeRequested(h, false);
    }
}

}  // namespace os::x11
