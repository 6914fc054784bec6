/*
 * Turns X key events into virtual key codes, press, repeat and release actions, and UTF-8 text.
 * The constructor asks for detectable auto-repeat and opens an input method; each window then gets
 * its own input context from CreateContext, which Translate and Focus take. Translate keeps the
 * down_ and vk_ tables per key code: they tell a repeat from a first press, drop releases of keys
 * never seen going down, and let ForgetReleasedKeys report keys that were released while the focus
 * was elsewhere.
 */
#include "platform/display/x11/X11Keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <vector>

#include "platform/display/x11/X11Connection.h"
#include "platform/display/x11/X11Text.h"
#include "platform/window/Keys.h"

namespace os::x11 {

std::uint8_t VirtualKeyOf(KeySym sym) {
    // Letters map to uppercase ASCII codes whether the symbol is lower or upper case, and digits
    // to '0' to '9'; e.g. XK_c gives 'A' + 2 = 0x43.
    if (sym >= XK_a && sym <= XK_z) return static_cast<std::uint8_t>('A' + (sym - XK_a));
    if (sym >= XK_A && sym <= XK_Z) return static_cast<std::uint8_t>('A' + (sym - XK_A));
    if (sym >= XK_0 && sym <= XK_9) return static_cast<std::uint8_t>('0' + (sym - XK_0));
    // Keypad digits take 0x60 to 0x69; e.g. XK_KP_7 gives 0x67.
    if (sym >= XK_KP_0 && sym <= XK_KP_9) return static_cast<std::uint8_t>(0x60 + (sym - XK_KP_0));
    if (sym >= XK_F1 && sym <= XK_F12) return static_cast<std::uint8_t>(VK_F1 + (sym - XK_F1));
    switch (sym) {
    case XK_BackSpace: return VK_BACK;
    case XK_Tab:
    case XK_ISO_Left_Tab: return VK_TAB;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return VK_MENU;
    case XK_Pause: return VK_PAUSE;
    case XK_Caps_Lock: return VK_CAPITAL;
    case XK_Escape: return VK_ESCAPE;
    case XK_space: return VK_SPACE;
    case XK_Prior:
    case XK_KP_Prior: return VK_PRIOR;
    case XK_Next:
    case XK_KP_Next: return VK_NEXT;
    case XK_End:
    case XK_KP_End: return VK_END;
    case XK_Home:
    case XK_KP_Home: return VK_HOME;
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Up:
    case XK_KP_Up: return VK_UP;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Down:
    case XK_KP_Down: return VK_DOWN;
    case XK_Insert:
    case XK_KP_Insert: return VK_INSERT;
    case XK_Delete:
    case XK_KP_Delete: return VK_DELETE;
    case XK_KP_Multiply: return 0x6A;
    case XK_KP_Add: return 0x6B;
    case XK_KP_Subtract: return 0x6D;
    case XK_KP_Decimal: return 0x6E;
    case XK_KP_Divide: return 0x6F;
    case XK_semicolon: return 0xBA;
    case XK_equal: return 0xBB;
    case XK_comma: return 0xBC;
    case XK_minus: return 0xBD;
    case XK_period: return 0xBE;
    case XK_slash: return 0xBF;
    case XK_grave: return 0xC0;
    case XK_bracketleft: return 0xDB;
    case XK_backslash: return 0xDC;
    case XK_bracketright: return 0xDD;
    case XK_apostrophe: return 0xDE;
    default: return 0;
    }
}

X11Keyboard::X11Keyboard(X11Connection& connection) : connection_(connection) {
    Display* d = connection_.Dpy();
    // A held key then comes as presses only, with one release at the end, instead of
    // release and press pairs.
    Bool supported = False;
    detectableRepeat_ = XkbSetDetectableAutoRepeat(d, True, &supported) && supported;
    // Empty modifiers select the input method that the locale settings name; when none opens, it
    // retries with @im=none, and when that fails too im_ stays null and windows get no input
    // context.
    if (XSetLocaleModifiers("") != nullptr) im_ = XOpenIM(d, nullptr, nullptr, nullptr);
    if (im_ == nullptr && XSetLocaleModifiers("@im=none") != nullptr) im_ = XOpenIM(d, nullptr, nullptr, nullptr);
}

X11Keyboard::~X11Keyboard() {
    if (im_ != nullptr) XCloseIM(im_);
}

XIC X11Keyboard::CreateContext(Window window, long* extraEventMask) {
    *extraEventMask = 0;
    if (im_ == nullptr) return nullptr;
    // With XIMPreeditNothing and XIMStatusNothing, the program draws no preedit or status text for
    // the input method.
    XIC ic = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window, XNFocusWindow,
                       window, nullptr);
    // The events the context filters are handed back so the window can select them too; otherwise
    // XFilterEvent in the event loop would never receive them.
    if (ic != nullptr) XGetICValues(ic, XNFilterEvents, extraEventMask, nullptr);
    return ic;
}

void X11Keyboard::DestroyContext(XIC ic) {
    if (ic != nullptr) XDestroyIC(ic);
}

void X11Keyboard::Focus(XIC ic, bool in) {
    if (ic == nullptr) return;
    if (in) {
        XSetICFocus(ic);
    } else {
        XUnsetICFocus(ic);
    }
}

std::string X11Keyboard::TextOf(XKeyEvent& e, XIC ic) {
    if (ic != nullptr) {
        std::vector<char> buffer(64);
        KeySym sym = 0;
        Status status = 0;
        int n = Xutf8LookupString(ic, &e, buffer.data(), static_cast<int>(buffer.size()), &sym, &status);
        // When 64 bytes cannot hold the text, the first call returns the length it needs; the
        // buffer grows to that plus one and the lookup is repeated.
        if (status == XBufferOverflow) {
            buffer.resize(static_cast<std::size_t>(n) + 1);
            n = Xutf8LookupString(ic, &e, buffer.data(), static_cast<int>(buffer.size()), &sym, &status);
        }
        // Only the statuses that carry characters give text; XLookupKeySym alone or XLookupNone
        // give none.
        if (status != XLookupChars && status != XLookupBoth) return {};
        return std::string(buffer.data(), static_cast<std::size_t>(n > 0 ? n : 0));
    }
    char buffer[64];
    KeySym sym = 0;
    const int n = XLookupString(&e, buffer, sizeof buffer, &sym, nullptr);
    // Without an input context, XLookupString yields Latin-1 bytes, which are converted to UTF-8.
    return Latin1ToUtf8(std::string_view(buffer, static_cast<std::size_t>(n > 0 ? n : 0)));
}

KeyEvent X11Keyboard::Translate(XKeyEvent& e, XIC ic) {
    KeyEvent k;
    // Index 0 takes the unshifted symbol, so Shift+a and a give the same code.
    k.virtualKey = VirtualKeyOf(XLookupKeysym(&e, 0));
    // The mask keeps the index of down_ and vk_ below 256.
    const unsigned code = e.keycode & 0xFF;
    if (e.type == KeyRelease) {
        // Without detectable repeat a held key comes as a release and a press with the
        // same time: the release is not the end of the key.
        Display* d = connection_.Dpy();
        // QueuedAfterReading first takes what the connection already holds, so the peek below only
        // runs when a next event is waiting and cannot block.
        if (!detectableRepeat_ && XEventsQueued(d, QueuedAfterReading) > 0) {
            XEvent next;
            XPeekEvent(d, &next);
            // The release is skipped and down_ stays set, so the press that follows is reported as
            // Repeat.
            if (next.type == KeyPress && next.xkey.keycode == e.keycode && next.xkey.time == e.time) {
                k.skip = true;
                return k;
            }
        }
        k.action = KeyAction::Release;
        // A release of a key we never saw go down (it went down in another window)
        // is of no interest.
        k.skip = !down_[code];
        down_[code] = false;
        return k;
    }
    // A press of a key that is already down is a repeat; with detectable repeat, this is how every
    // repeated press shows.
    k.action = down_[code] ? KeyAction::Repeat : KeyAction::Press;
    down_[code] = true;
    // The code is remembered so that ForgetReleasedKeys can report this key's release later.
    vk_[code] = k.virtualKey;
    k.text = TextOf(e, ic);
    // Delete types nothing, as on the system the programs were written for.
    if (k.virtualKey == VK_DELETE) k.text.clear();
    k.skip = k.virtualKey == 0 && k.text.empty();
    return k;
}

std::vector<std::uint8_t> X11Keyboard::ForgetReleasedKeys() {
    std::vector<std::uint8_t> released;
    // With nothing held, the server is not asked for the keymap.
    if (down_.none()) return released;
    char keys[32];
    XQueryKeymap(connection_.Dpy(), keys);
    for (unsigned code = 0; code < 256; ++code) {
        // XQueryKeymap gives one bit per key code, eight to a byte; e.g. code 38 is bit 6 of byte
        // 4.
        if (!down_[code] || (keys[code / 8] & (1 << (code % 8))) != 0) continue;
        down_[code] = false;
        // A key without a virtual key code is forgotten without a report.
        if (vk_[code] != 0) released.push_back(vk_[code]);
    }
    return released;
}

}  // namespace os::x11
