#pragma once
// Files dropped on our windows by other programs (a file manager), by the XDND
// protocol: a window that accepts files carries XdndAware; a drag over it is answered
// with XdndStatus (accepted when text/uri-list is offered and the window takes files
// now); on the drop the list is asked for as text/uri-list through the XdndSelection
// and, once it has come, the source hears XdndFinished and the files are reported.
#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

namespace os::x11 {

class X11Connection;

class X11DropTarget {
public:
    // What became of a drop on one of our windows: its files and where, in the
    // device pixels of that window.
    struct Drop {
        Window window = 0;
        int x = 0;
        int y = 0;
        std::vector<std::string> files;
    };
    // Whether a window of ours takes files right now.
    using Accepts = std::function<bool(Window)>;

    X11DropTarget(X11Connection& connection, Accepts accepts);

    // Sets or removes XdndAware on a window of ours.
    void SetAware(Window window, bool aware);

    // Handles the XDND client messages and the list's arrival; true when the event was
    // one of them. A finished drop is left in `dropped` (files may be empty: nothing
    // usable was offered).
    bool Handle(const XEvent& e, Drop& dropped, bool& finished);

private:
    // A client message of `type` with `data` to the window that drags.
    void SendToSource(Atom type, const long (&data)[5]);
    void SendStatus(Window target, bool accept);
    void SendFinished(Window target, bool accepted);
    bool OffersUriList(const XClientMessageEvent& enter);

    X11Connection& connection_;
    Accepts accepts_;
    Atom aware_, enter_, position_, status_, leave_, drop_, finished_, selection_, actionCopy_, typeList_, uriList_;
    // The drag in progress over one of our windows.
    Window source_ = 0;
    Window target_ = 0;
    bool uriListOffered_ = false;
    int x_ = 0;  // the latest position, in the target window's device pixels
    int y_ = 0;
    bool awaitingList_ = false;
};

}  // namespace os::x11
