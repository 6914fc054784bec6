// Contexts over windows' client areas and the update region, on the window
// system's client-surface seam. A window's context finds its surface afresh for
// every operation, since a resize may replace it and a destroyed window has none.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/RegionKind.h"
#include "platform/window/ClientSurface.h"

namespace os {

Hdc GetDC(Hwnd w) {
    if (!w || detail::ClientSurface(w, nullptr) == nullptr) return Hdc{};
    return detail::NewContext(w, &detail::ClientSurface);
}

int ReleaseDC(Hwnd w, Hdc dc) {
    detail::DeviceContext* c = detail::ContextOf(dc);
    if (c == nullptr || !c->IsWindow() || c->window != w) return 0;
    // Report the drawing only while the window exists; a destroyed one has nothing to present.
    if (!c->damage.IsEmpty() && detail::ClientSurface(w, nullptr) != nullptr) {
        detail::ClientPixelsChanged(w, c->damage);
    }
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
