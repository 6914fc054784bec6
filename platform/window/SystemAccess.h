#pragma once
// What the rest of the platform layer (dialogs, clipboard, the headless test helpers)
// asks of the window system, one named question each. The window system's own state
// stays behind WindowSystem.h, which only the files of platform/window include.
#include <cstdint>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Handles.h"
#include "platform/window/Backend.h"

namespace os::detail {

// The display the running window system shows its windows on; null while none runs.
Backend* ActiveBackend();

// The usable screen area; 1024 x 768 without a display.
RECT ScreenArea();
// The usable area of the monitor that shows most of r, and of the monitor under the
// pointer; the screen area with one monitor.
RECT MonitorAreaOf(const RECT& r);
RECT MonitorAreaAtPointer();

// The frame around the client area of a window of this style: the widths of its
// left, top, right and bottom edges.
RECT FrameInsets(std::uint32_t style);

// The top-level window that `window` lies in (itself for a top-level window); 0 when
// it does not exist.
Hwnd TopLevelOf(Hwnd window);

// Whether `window` is `ancestor` or one of its children.
bool IsInside(Hwnd window, Hwnd ancestor);

// The top-level window that the pointer at this screen point reaches: the capturing
// window's, otherwise the topmost shown one under the point; 0 for none.
Hwnd TopLevelAtScreen(POINT screen);

// Whether a key or mouse button is down as the input has arrived, before the queue
// hands it out (GetKeyState answers as of the message most recently taken).
bool IsHeldOnArrival(std::uint8_t virtualKey);

// How long until the next timer falls due, in milliseconds; -1 when none is set.
int MillisecondsToNextTimer();

// The live windows, oldest first.
std::vector<Hwnd> WindowsInCreationOrder();

}  // namespace os::detail
