#pragma once
// The program's icon on its X windows: the _NET_WM_ICON property that window
// managers, task bars and switchers show.
#include <X11/Xlib.h>

#include <vector>

#include "platform/gdi/IconPixels.h"

namespace os::x11 {

// The property's value: for each picture its width, its height and its pixels as
// 0xAARRGGBB, one CARDINAL each (Xlib passes 32-bit properties as longs).
std::vector<unsigned long> NetWmIconData(const std::vector<IconPixels>& pictures);

// Sets _NET_WM_ICON on the window from the program's registered icon; does nothing
// when the program registered none.
void SetNetWmIcon(Display* display, Window window);

}  // namespace os::x11
