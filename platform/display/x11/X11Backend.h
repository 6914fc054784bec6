#pragma once
// The backend on an X server: one X window per top-level window that has a client
// area (the window manager draws the frame; the X window is the client area), the
// window system's surfaces presented with XPutImage, and X events reported to the
// window system as its input and frame events.
#include <X11/Xlib.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/base/DisplayScale.h"
#include "platform/base/Region.h"
#include "platform/window/Backend.h"
#include "platform/display/x11/X11Clipboard.h"
#include "platform/display/x11/X11Connection.h"
#include "platform/display/x11/X11DropTarget.h"
#include "platform/display/x11/X11Keyboard.h"

namespace os::x11 {

class X11Backend final : public Backend {
public:
    explicit X11Backend(std::unique_ptr<X11Connection> connection);
    ~X11Backend() override;

    void Attach(BackendHost* host) override { host_ = host; }
    RECT ScreenRect() override;
    RECT MonitorAreaOf(const RECT& r) override;
    RECT MonitorAreaAtPointer() override;
    void TopLevelCreated(Hwnd window, const TopLevelState& state, std::string_view title) override;
    void TopLevelChanged(Hwnd window, const TopLevelState& state) override;
    void TitleChanged(Hwnd window, std::string_view title) override;
    void TopLevelDestroyed(Hwnd window) override;
    void Damaged(Hwnd window, const RECT& clientRect) override;
    PumpResult Pump(int timeoutMs) override;
    void Activate(Hwnd window) override;
    void SetCapture(Hwnd window) override;
    void SetCursor(Hcursor cursor) override;

    bool HasSystemClipboard() override { return true; }
    void PublishClipboardText(std::optional<std::string> text) override { clipboard_.Publish(std::move(text)); }
    bool OwnsClipboard() override { return clipboard_.Owns(); }
    bool ClipboardHasText() override { return clipboard_.HasText(); }
    std::optional<std::string> ReadClipboardText() override { return clipboard_.Read(); }

private:
    // How the window manager is asked to show a window.
    enum class Shown { Withdrawn, Normal, Iconic };

    struct TopWindow {
        Window id = 0;  // 0 until the window has a client area
        TopLevelState state;
        std::string title;
        XIC ic = nullptr;
        Region damage;          // client pixels to present (device pixels)
        bool viewable = false;  // mapped on screen: presenting shows something
        bool wantsFocus = false;
        Shown shown = Shown::Withdrawn;
        bool iconicByWm = false;  // WM_STATE says iconic
        RECT geometry;            // where we last asked the server to put it (logical)
        std::deque<RECT> pendingMoves;  // our own requests whose notifications are still to come (logical)
    };

    // ---- windows (X11Backend.cpp) ----
    void Apply(Hwnd h, TopWindow& w);
    void CreateXWindow(Hwnd h, TopWindow& w);
    void SetTitle(const TopWindow& w);
    void SetSizeHints(const TopWindow& w);
    void SetOwner(const TopWindow& w);
    void SetShown(TopWindow& w, Shown shown);
    void Present(bool force);
    // Damaged parts of a window to the server: the surface's own words when the
    // visual stores pixels as it does, each part converted to the visual's otherwise.
    void PutAsItIs(const TopWindow& w, Surface& s);
    void PutConverted(const TopWindow& w, const Surface& s);
    void Focus(TopWindow& w);

    // ---- events (X11Events.cpp) ----
    void DrainQueue();
    void Dispatch(XEvent& e);
    void OnKey(Hwnd h, TopWindow& w, XKeyEvent& e);
    void NoteUserInput(const TopWindow& w, Time time);
    void OnConfigure(Hwnd h, TopWindow& w, const XConfigureEvent& e);
    void OnFocus(Hwnd h, TopWindow& w, const XFocusChangeEvent& e);
    void OnProperty(Hwnd h, TopWindow& w, const XPropertyEvent& e);
    // XDND messages and the dropped list's arrival; true when the event was one.
    bool OnDrag(Hwnd h, const XEvent& e);
    // The window's WM_STATE as the server has it now; WithdrawnState when unset.
    long WmStateOf(Window id);
    TopWindow* FindX(Window id, Hwnd* h);
    // A point or a window's area from the server, in logical pixels.
    POINT ToLogical(int x, int y) const { return POINT{FloorDiv(x, scale_), FloorDiv(y, scale_)}; }
    RECT ToDevice(const RECT& r) const { return ScaleUp(r, scale_); }
    // The usable area around device rectangle r, in logical pixels.
    RECT MonitorAreaOfDevice(const RECT& r);

    std::unique_ptr<X11Connection> connection_;
    X11Keyboard keyboard_;
    X11Clipboard clipboard_;
    X11DropTarget drops_;
    BackendHost* host_ = nullptr;
    // Device pixels per logical pixel: the window system and everything above it
    // count logical pixels, the server counts device pixels. Conversions happen here,
    // at the edge: rectangles going out are multiplied, what comes in is divided.
    int scale_ = 1;
    GC gc_ = nullptr;
    std::map<Hwnd, TopWindow> windows_;
    std::unordered_map<Window, Hwnd> byId_;
    std::uint32_t lastPresent_ = 0;
    // Focus events that the server made before our latest focus request are stale:
    // they would undo what the window system decided since.
    unsigned long focusRequestSerial_ = 0;
    Hwnd grabbed_;
    Time lastUserTime_ = CurrentTime;  // of the latest key or button press; none yet
    Cursor cursor_ = None;
    std::map<std::uintptr_t, Cursor> cursors_;
};

}  // namespace os::x11
