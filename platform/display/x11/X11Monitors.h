#pragma once
// The monitors of the screen and where the pointer is, for placing windows on the
// monitor a user looks at: RandR's monitors (which also lists monitors set by hand
// with xrandr --setmonitor), Xinerama's screens where RandR is too old.
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/display/x11/X11Connection.h"

namespace os::x11 {

// The monitors in root coordinates; empty when the server tells of none.
std::vector<RECT> Monitors(const X11Connection& c);

// The pointer's position on the root window; (0, 0) when it is on another screen.
POINT PointerPosition(const X11Connection& c);

}  // namespace os::x11
