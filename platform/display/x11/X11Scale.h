#pragma once
// The display scale the desktop asks for: GDK_SCALE from the environment, or
// Xft.dpi from the resources on the root window (what `xrdb` loads and what desktops
// set for high-DPI screens).
#include <X11/Xlib.h>

namespace os::x11 {

// 1 on an ordinary screen, 2 on a high-DPI one (see ScaleFromSettings).
int DesktopScale(Display* d);

}  // namespace os::x11
