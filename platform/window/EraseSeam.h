#pragma once
// What the default window procedure needs from the drawing layer. Erasing a
// background draws, and drawing lies above the window system: the window system
// declares the three steps here and platform/gdi (WindowBackground.cpp) provides
// them, so that no file of platform/window includes the drawing layer.
#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/base/Handles.h"
#include "platform/base/Region.h"

namespace os::detail {

// A context over the client area of `window` that draws only inside `area` (client
// coordinates), for WM_ERASEBKGND; 0 when none can be had.
Hdc OpenEraseContext(Hwnd window, const Region& area);
void CloseEraseContext(Hwnd window, Hdc dc);

// How a class stores its background: a brush handle (RegisterClass) or a colour
// value (SetClassLong): bit 31 set for the system colour of the low byte, above
// 0xFFFFFF otherwise for no background.
enum class BackgroundKind : std::uint8_t { Brush, Colour };

// Fills what `dc` may draw of a client area of this size with the background;
// false when there is none or nothing could be filled.
bool FillClassBackground(Hdc dc, SIZE client, std::uintptr_t background, BackgroundKind kind);

}  // namespace os::detail
