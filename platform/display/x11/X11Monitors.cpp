/*
 * Lists monitor rectangles in root coordinates and reads the pointer's position on the root
 * window. Monitors prefers RandR's monitor list, which needs version 1.5 or later. It falls back
 * to Xinerama's screens when RandR is older or lists no monitor of positive size, and without
 * either it returns an empty list.
 */
#include "platform/display/x11/X11Monitors.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

namespace os::x11 {

namespace {

// RandR 1.5 and later list monitors, including those a user defined.
bool HasRandrMonitors(Display* d) {
    int event = 0, error = 0, major = 0, minor = 0;
    // Both queries must succeed: an extension whose version query fails counts as absent.
    if (!XRRQueryExtension(d, &event, &error) || !XRRQueryVersion(d, &major, &minor)) return false;
    return major > 1 || (major == 1 && minor >= 5);
}

}  // namespace

std::vector<RECT> Monitors(const X11Connection& c) {
    Display* d = c.Dpy();
    std::vector<RECT> out;
    if (HasRandrMonitors(d)) {
        int count = 0;
        // True asks for the active monitors only.
        XRRMonitorInfo* monitors = XRRGetMonitors(d, c.Root(), True, &count);
        for (int i = 0; i < count; ++i) {
            const XRRMonitorInfo& m = monitors[i];
            if (m.width > 0 && m.height > 0) out.push_back(RECT{m.x, m.y, m.x + m.width, m.y + m.height});
        }
        if (monitors != nullptr) XRRFreeMonitors(monitors);
        // An empty RandR list falls through to Xinerama with out still empty.
        if (!out.empty()) return out;
    }
    int event = 0, error = 0;
    if (XineramaQueryExtension(d, &event, &error) && XineramaIsActive(d)) {
        int count = 0;
        XineramaScreenInfo* screens = XineramaQueryScreens(d, &count);
        for (int i = 0; i < count; ++i) {
            const XineramaScreenInfo& s = screens[i];
            if (s.width > 0 && s.height > 0) {
                out.push_back(RECT{s.x_org, s.y_org, s.x_org + s.width, s.y_org + s.height});
            }
        }
        if (screens != nullptr) XFree(screens);
    }
    return out;
}

POINT PointerPosition(const X11Connection& c) {
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    // The query fails when the pointer is on another screen of the display; (0, 0) is returned
    // then.
    if (!XQueryPointer(c.Dpy(), c.Root(), &root, &child, &rootX, &rootY, &x, &y, &mask)) return POINT{0, 0};
    return POINT{rootX, rootY};
}

}  // namespace os::x11
