#pragma once
// Which monitor a window or a point belongs to, when a display has several.
// Monitors may overlap (a server lists the whole screen beside the monitors it was
// told of); the one that shows the largest part of a window holds it, and among
// equals the smallest, which is the one a user sees it on.
#include <vector>

#include "platform/base/Geometry.h"

namespace os {

// The monitor that shows the largest part of r (of the pixel at r's top-left when
// r is empty); the first monitor when none shows any of it; `fallback` when there
// are no monitors.
RECT MonitorHolding(const std::vector<RECT>& monitors, const RECT& r, const RECT& fallback);

// The part of a monitor that the desktop's panels leave free: the monitor within the
// work area, or the whole monitor when the work area misses it.
RECT UsablePart(const RECT& monitor, const RECT& workArea);

}  // namespace os
