#pragma once
// What the drawing layer needs from the window system: where a window's client
// pixels live, its update region, and a way to say that pixels changed.
#include "platform/base/Geometry.h"
#include "platform/base/Handles.h"
#include "platform/base/Region.h"
#include "platform/base/Surface.h"

namespace os::detail {

// The surface that holds w's client area and, in *clientOrigin (when not null),
// where w's client (0,0) lies on it. A top-level window owns a surface sized to its
// client area; a child window draws on its top-level ancestor's surface.
// nullptr for a window that does not exist. The pointer stays valid until the
// window is resized or destroyed.
Surface* ClientSurface(Hwnd w, POINT* clientOrigin);

// w's update region in client coordinates; nullptr for a window that does not
// exist. The window system reads it afresh on every queue check, so the caller may
// change it in place.
Region* UpdateRegion(Hwnd w);

// Drawing changed these client pixels of w; the backend presents them later.
void ClientPixelsChanged(Hwnd w, const RECT& clientRect);

}  // namespace os::detail
