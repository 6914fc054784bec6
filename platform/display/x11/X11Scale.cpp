#include "platform/display/x11/X11Scale.h"

#include <X11/Xresource.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/DisplayScale.h"

namespace os::x11 {

namespace {

// Xft.dpi as the resources on the root window have it; empty when unset.
std::string XftDpi(Display* d) {
    // The resources as they were when the connection opened (RESOURCE_MANAGER).
    const char* resources = XResourceManagerString(d);
    if (resources == nullptr) return {};
    XrmInitialize();
    XrmDatabase db = XrmGetStringDatabase(resources);
    if (db == nullptr) return {};
    std::string dpi;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
        dpi.assign(value.addr, strnlen(value.addr, value.size));
    }
    XrmDestroyDatabase(db);
    return dpi;
}

}  // namespace

int DesktopScale(Display* d) { return ScaleFromSettings(std::getenv("GDK_SCALE"), XftDpi(d)); }

}  // namespace os::x11
