#pragma once
// What desktops learn about our windows beyond the basic hints, and what they ask of
// them: which process and machine a window belongs to (so a window manager can offer
// to end a program that stopped answering), the answer to its "are you alive" ping,
// the time of the user's latest input (for its focus-stealing rules), and the area
// of the screen that its panels leave free.
#include <X11/Xlib.h>

#include "platform/base/Geometry.h"
#include "platform/display/x11/X11Connection.h"

namespace os::x11 {

// Sets _NET_WM_PID and WM_CLIENT_MACHINE on a new top-level window.
void SetProcessProperties(const X11Connection& c, Window id);

// Answers a window manager's _NET_WM_PING; false when the event is something else.
bool AnswerPing(const X11Connection& c, const XClientMessageEvent& e);

// Records the server time of the user's latest input to this window.
void SetUserTime(const X11Connection& c, Window id, Time time);

// The usable area of the screen: the window manager's work area of the current
// desktop, within the screen; the whole screen when no window manager says.
RECT WorkArea(const X11Connection& c);

}  // namespace os::x11
