#pragma once
// The CLIPBOARD selection as plain text. While this program owns it, the text is
// served from the event loop to whoever asks (as UTF8_STRING, STRING or TEXT, and
// the list of TARGETS); otherwise it is asked for from its owner and waited for
// about a second.
#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace os::x11 {

class X11Connection;

class X11Clipboard {
public:
    explicit X11Clipboard(X11Connection& connection);
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // Takes the selection with this text; nullopt leaves the clipboard without owner.
    void Publish(std::optional<std::string> text);
    bool Owns() const { return owned_; }
    bool HasText();
    std::optional<std::string> Read();

    // Events of the selection; true when the event was one.
    bool Handle(XEvent& e);

private:
    void Serve(const XSelectionRequestEvent& request);
    std::optional<std::string> Convert(Atom target);
    // Waits for an event of the transfer window of this type (and property, for
    // PropertyNotify) until the deadline, leaving every other event queued.
    bool WaitFor(int type, Atom property, std::uint32_t deadline, XEvent* out);
    std::optional<std::string> ReadIncrementally(std::uint32_t deadline);

    X11Connection& connection_;
    Window window_;  // never shown: owns the selection and receives transfers
    bool owned_ = false;
    std::string text_;  // what we serve while we own the selection
};

}  // namespace os::x11
