#pragma once
// The records and procedure types of the window system's interface.
#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/base/Handles.h"

namespace os {

// Message parameters and results are pointer-sized, so that a message can carry a
// pointer (WM_NCCALCSIZE, WM_GETTEXT) as well as a number.
using Wparam = std::intptr_t;
using Lparam = std::intptr_t;
using Lresult = std::intptr_t;

// A window procedure: called with the window, the message number and both parameters.
using WndProc = Lresult (*)(Hwnd window, std::uint32_t message, Wparam wParam, Lparam lParam);
// A timer procedure: called by DispatchMessage for a WM_TIMER of a timer that has one,
// with the window, WM_TIMER, the timer's identifier and the clock's time.
using TimerProc = void (*)(Hwnd window, std::uint32_t message, std::uintptr_t id, std::uint32_t time);

// A message as the queue hands it out.
struct MSG {
    Hwnd hwnd;
    std::uint32_t message = 0;
    Wparam wParam = 0;
    Lparam lParam = 0;
    std::uint32_t time = 0;  // the clock's milliseconds when it was queued
    POINT pt;                // the pointer in screen coordinates at that time
    // Identifies an input message while it travels from the queue to
    // TranslateMessage (which looks up the key's text by it); 0 for other messages.
    std::uint32_t serial = 0;
};

// The record every window procedure of the class library receives.
struct WindowMessage {
    Hwnd Handle;
    std::uint32_t Msg = 0;
    Wparam WParam = 0;
    Lparam LParam = 0;
    Lresult Result = 0;
};

// A window class as RegisterClass takes it and GetClassInfo gives it back.
struct WNDCLASS {
    std::uint32_t style = 0;
    WndProc proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    Hinstance instance;
    Hicon icon;
    Hcursor cursor;
    // A brush handle's value, or a colour value (bit 31 set: a system colour index in
    // the low byte; otherwise 0x00BBGGRR). 0: the window has no background.
    std::uintptr_t background = 0;
    const char* menuName = nullptr;
    const char* className = nullptr;
};

// What WM_NCCREATE and WM_CREATE carry in LParam: the arguments of CreateWindowEx.
struct CREATESTRUCT {
    void* createParams = nullptr;
    Hinstance instance;
    Hmenu menu;
    Hwnd parent;  // parent of a child window, owner of a top-level window
    std::int32_t cy = 0;
    std::int32_t cx = 0;
    std::int32_t y = 0;
    std::int32_t x = 0;
    std::uint32_t style = 0;
    const char* name = nullptr;
    const char* className = nullptr;
    std::uint32_t exStyle = 0;
};

// What WM_NCCALCSIZE carries in LParam when WParam is not 0. On entry: [0] the new
// window rectangle, [1] the old window rectangle, [2] the old client rectangle (screen
// coordinates; a child's in its parent's client coordinates). The default window
// procedure turns [0] into the new client rectangle.
struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
};

// What WM_GETMINMAXINFO carries in LParam. The window system fills in the current
// least window size (no least size: 0, 0); a window that wants one writes it into
// ptMinTrackSize, as a window size (frame included). The user cannot make the window
// smaller; the program itself still may.
struct MINMAXINFO {
    POINT ptMinTrackSize;
};

// The record of SPI_GETANIMATION and SPI_SETANIMATION.
struct ANIMATIONINFO {
    std::uint32_t size = sizeof(ANIMATIONINFO);  // must be 8
    std::int32_t minAnimate = 0;                  // non-zero: minimize and restore are animated
};

}  // namespace os
