/*
 * Builds the _NET_WM_ICON value from the program's decoded icon pictures and writes it on a
 * window; the value is built on the first call and reused for every later window.
 */
#include "platform/display/x11/X11Icon.h"

#include <X11/Xatom.h>

namespace os::x11 {

std::vector<unsigned long> NetWmIconData(const std::vector<IconPixels>& pictures) {
    std::vector<unsigned long> data;
    for (const IconPixels& p : pictures) {
        data.push_back(static_cast<unsigned long>(p.width));
        data.push_back(static_cast<unsigned long>(p.height));
        // Pixels follow their size with no padding; e.g. a 16 by 16 picture adds 2 + 256 items.
        data.insert(data.end(), p.argb.begin(), p.argb.end());
    }
    return data;
}

void SetNetWmIcon(Display* display, Window window) {
    // Decoded once: every top-level window of the program shows the same icon.
    static const std::vector<unsigned long> data = NetWmIconData(DecodeProgramIcon());
    if (data.empty()) return;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
}

}  // namespace os::x11
