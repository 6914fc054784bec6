#pragma once
// The window under each of our modal dialogs: a window class whose procedure hands
// every message to a DialogWindow object, placement centred on the owner (or the
// screen), painting through one method, and the modal loop from showing to closing.
#include <cstdint>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/window/Types.h"

namespace os::detail {

class DialogWindow {
public:
    DialogWindow() = default;
    virtual ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

protected:
    enum class Clicks { Single, Double };
    enum class Sizing { Fixed, Resizable };  // Resizable: a sizing frame, WM_SIZE on changes

    // Creates the window with this client size and title, centred over the owner's
    // top-level window (over the monitor under the pointer without one), kept on that
    // owner's monitor, shows it, and runs the queue
    // until End() is called, the window is destroyed or a quit request comes. The
    // owner is disabled meanwhile. False when the window could not be created (no
    // display).
    bool RunModal(Hwnd owner, const std::string& title, SIZE client, Clicks clicks, Sizing sizing = Sizing::Fixed);
    void End() { ended_ = true; }
    bool Ended() const { return ended_; }
    Hwnd Window() const { return window_; }
    // The owner's top-level window, which the loop disables; 0 for none.
    Hwnd ModalOwner() const { return modalOwner_; }
    void Redraw();
    // The largest client area a dialog over this owner may have: the usable area of
    // its monitor less the frame.
    static SIZE LargestClient(Hwnd owner);

    // Every message of the window; what is not handled goes to DefWindowProc.
    virtual Lresult Handle(std::uint32_t message, Wparam wParam, Lparam lParam);
    virtual void Paint(Hdc dc, const RECT& client) = 0;

private:
    static Lresult Procedure(Hwnd window, std::uint32_t message, Wparam wParam, Lparam lParam);
    RECT Placement(Hwnd owner, SIZE client, std::uint32_t style) const;
    // The usable area of the monitor the dialog goes on: the owner's, or the one
    // under the pointer for a dialog without a shown owner.
    static RECT MonitorArea(Hwnd owner);

    Hwnd window_;
    Hwnd modalOwner_;
    bool ended_ = false;
};

// Whether a key message is a first press, not the display repeating a held key.
bool IsFirstPress(Lparam keyLParam);

}  // namespace os::detail
