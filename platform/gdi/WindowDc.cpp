// Contexts over windows' client areas and the update region, on the window
// system's client-surface seam. A window's context looks its surface up afresh for
// every operation, since a resize may replace it and a destroyed window has none,
// and draws only inside the window's client rectangle (a child window's client area
// lies on its top-level window's surface).
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/RegionKind.h"
#include "platform/window/ClientSurface.h"
#include "platform/window/Window.h"

namespace os {

namespace {

bool ClientArea(Hwnd w, detail::WindowArea* area) {
    area->surface = detail::ClientSurface(w, &area->origin);
    return area->surface != nullptr && GetClientRect(w, &area->client);
}

}  // namespace

Hdc GetDC(Hwnd w) {
    detail::WindowArea area;
    if (!w || !ClientArea(w, &area)) return Hdc{};
    return detail::NewContext(w, &ClientArea);
}

int ReleaseDC(Hwnd w, Hdc dc) {
    detail::DeviceContext* c = detail::ContextOf(dc);
    if (c == nullptr || !c->IsWindow() || c->window != w) return 0;
    // Report the drawing only while the window exists; a destroyed one has nothing to present.
    if (!c->damage.IsEmpty() && IsWindow(w)) detail::ClientPixelsChanged(w, c->damage);
    detail::FreeContext(dc);
    return 1;
}

int GetUpdateRgn(Hwnd w, Hrgn rgn, bool) {
    const Region* update = detail::UpdateRegion(w);
    Region* target = detail::RegionOf(rgn);
    if (update == nullptr || target == nullptr) return ERROR;
    *target = *update;
    return detail::RegionKind(*target);
}

}  // namespace os
