#pragma once
// Keys from X: the virtual key code of a key, the text it types (through the input
// method where there is one), and which presses are the display repeating a held
// key.
#include <X11/Xlib.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/Backend.h"

namespace os::x11 {

class X11Connection;

// The virtual key code of a key symbol (its unshifted form); 0 for keys without one.
std::uint8_t VirtualKeyOf(KeySym sym);

struct KeyEvent {
    std::uint8_t virtualKey = 0;
    KeyAction action = KeyAction::Press;
    std::string text;  // UTF-8; empty for releases and keys that type nothing
    bool skip = false; // nothing to report (a key without code or text, or half of a repeat)
};

class X11Keyboard {
public:
    explicit X11Keyboard(X11Connection& connection);
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // An input context for a new window (null without an input method), and the
    // events it needs beyond the window's own.
    XIC CreateContext(Window window, long* extraEventMask);
    void DestroyContext(XIC ic);
    void Focus(XIC ic, bool in);

    // A key press or release of a window with this input context.
    KeyEvent Translate(XKeyEvent& e, XIC ic);
    // When the focus comes back: the keys we still count as held but that are up
    // now (released while another program had the focus). They are forgotten and
    // their virtual key codes returned, so that their releases can be reported.
    std::vector<std::uint8_t> ForgetReleasedKeys();

private:
    std::string TextOf(XKeyEvent& e, XIC ic);

    X11Connection& connection_;
    XIM im_ = nullptr;
    bool detectableRepeat_ = false;
    std::bitset<256> down_;               // key codes held down
    std::array<std::uint8_t, 256> vk_{};  // and their virtual key codes
};

}  // namespace os::x11
