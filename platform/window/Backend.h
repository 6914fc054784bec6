#pragma once
// The seam between the window system and a display. The window system owns every
// window, the queue and the input state; a backend only shows top-level windows'
// client surfaces somewhere and reports what the user does to them. A backend that
// does nothing (the headless one) is a complete backend.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Handles.h"

namespace os {

enum class MouseButton : std::uint8_t { Left, Right, Middle };
enum class KeyAction : std::uint8_t { Press, Repeat, Release };

// How a top-level window should appear. The window system sends it whenever it
// changes; a zero-size client area (the application's own pop-up) needs no
// on-screen counterpart.
struct TopLevelState {
    RECT client;            // the client area in screen coordinates
    Hwnd owner;             // the window it stays above (dialogs); 0 for none
    bool visible = false;   // shown; false while hidden, also while hidden with its owner
    bool minimized = false;
    bool maximized = false;
    bool hiddenWithOwner = false;  // hidden because its owner was minimized: keep it iconic
    bool enabled = true;           // false while a modal dialog runs over it
    bool sizable = true;           // the user may resize it (it has a sizing frame)
    SIZE minClient;                // the least client size the user may give it (0, 0: none)
    bool acceptsFiles = false;     // files may be dropped on it (WS_EX_ACCEPTFILES)
    friend bool operator==(const TopLevelState&, const TopLevelState&) = default;
};

// What a backend reports, in the order the user did it. The window system queues
// each as input (or turns it into the size and move messages at once, for
// Configured). Positions are in the client coordinates of the given top-level window.
class BackendHost {
public:
    virtual void MouseMoved(Hwnd top, POINT client) = 0;
    virtual void MouseButton(Hwnd top, MouseButton button, bool down, POINT client) = 0;
    // The wheel turned by `delta` (120 a notch; positive: away from the user) with the
    // pointer at this client point.
    virtual void MouseWheel(Hwnd top, int delta, POINT client) = 0;
    // A key went down, repeated or came up. `text` is what the key types (UTF-8,
    // empty for keys that type nothing); it becomes WM_CHAR messages in
    // TranslateMessage. `top` may be 0: the key goes to the focus window anyway.
    virtual void Key(Hwnd top, std::uint8_t virtualKey, KeyAction action, std::string_view text) = 0;
    // The user (or the window manager) moved or resized the window: its client area
    // now lies here, in screen coordinates.
    virtual void Configured(Hwnd top, const RECT& clientOnScreen) = 0;
    virtual void CloseRequested(Hwnd top) = 0;
    // Pixels of the window were lost on screen and must be painted again.
    virtual void Exposed(Hwnd top, const RECT& clientRect) = 0;
    virtual void FocusChanged(Hwnd top, bool focused) = 0;
    // The user minimized (iconified) or restored the window from outside the program.
    virtual void MinimizeRequested(Hwnd top, bool minimize) = 0;
    // Files (absolute paths) were dropped at this client point of the window.
    virtual void FilesDropped(Hwnd top, POINT client, std::vector<std::string> paths) = 0;

protected:
    ~BackendHost() = default;
};

enum class PumpResult : std::uint8_t {
    Delivered,  // events were (or may have been) reported to the host
    TimedOut,   // waited the whole timeout and nothing came
    Stalled,    // nothing will ever come: waiting would hang (headless without a script)
};

class Backend {
public:
    virtual ~Backend() = default;

    // The window system that receives this backend's events; null detaches.
    virtual void Attach(BackendHost* host) = 0;
    // The usable screen area, for default positions and maximized windows.
    virtual RECT ScreenRect() = 0;
    // The usable area of the monitor that shows the largest part of r, and of the
    // monitor under the pointer; a display of one monitor answers ScreenRect().
    virtual RECT MonitorAreaOf(const RECT& r) {
        (void)r;
        return ScreenRect();
    }
    virtual RECT MonitorAreaAtPointer() { return ScreenRect(); }

    virtual void TopLevelCreated(Hwnd window, const TopLevelState& state, std::string_view title) = 0;
    virtual void TopLevelChanged(Hwnd window, const TopLevelState& state) = 0;
    virtual void TitleChanged(Hwnd window, std::string_view title) = 0;
    virtual void TopLevelDestroyed(Hwnd window) = 0;
    // Drawing changed these client pixels of a top-level window; read them through
    // detail::ClientSurface and present them when convenient.
    virtual void Damaged(Hwnd window, const RECT& clientRect) = 0;

    // Reports pending events to the host. With timeoutMs 0 it only looks; otherwise
    // it waits up to timeoutMs (negative: without limit) for the first event. The
    // window system calls it with a timeout only when its queue is empty, so that
    // is also the moment to present damaged areas.
    virtual PumpResult Pump(int timeoutMs) = 0;

    // The keyboard focus moved to this top-level window (0: to none of ours).
    virtual void Activate(Hwnd window) = 0;
    // All mouse input goes to this top-level window until it is called with 0.
    virtual void SetCapture(Hwnd window) = 0;
    virtual void SetCursor(Hcursor cursor) = 0;

    // The system clipboard's plain text, shared with other programs. A backend
    // without one keeps the defaults, and the clipboard stays inside the process.
    virtual bool HasSystemClipboard() { return false; }
    // This program now holds the clipboard, with this text (nullopt: with nothing).
    virtual void PublishClipboardText(std::optional<std::string> text) { (void)text; }
    // Whether what this program published last is still the clipboard's content.
    virtual bool OwnsClipboard() { return false; }
    // Whether some program offers text, and that text (nullopt: none, or no answer
    // in time).
    virtual bool ClipboardHasText() { return false; }
    virtual std::optional<std::string> ReadClipboardText() { return std::nullopt; }
};

}  // namespace os
