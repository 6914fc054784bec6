// The drawing steps of the default window procedure's erase: a context limited to
// the region to erase, and the class background filled through it.
#include "platform/gdi/Gdi.h"
#include "platform/window/EraseSeam.h"

namespace os::detail {

Hdc OpenEraseContext(Hwnd window, const Region& area) {
    const Hdc dc = GetDC(window);
    if (!dc) return Hdc{};
    const Hrgn clip = CreateRectRgn(0, 0, 0, 0);
    Region* r = RegionOf(clip);
    if (r != nullptr) *r = area;
    // Without the clip the erase would cover the whole client area, painted parts too.
    const bool clipped = r != nullptr && SelectClipRgn(dc, clip) != ERROR;
    DeleteObject(clip);
    if (!clipped) {
        ReleaseDC(window, dc);
        return Hdc{};
    }
    return dc;
}

void CloseEraseContext(Hwnd window, Hdc dc) { ReleaseDC(window, dc); }

bool FillClassBackground(Hdc dc, SIZE client, std::uintptr_t background, BackgroundKind kind) {
    if (background == 0) return false;
    const RECT all{0, 0, client.cx, client.cy};
    // A brush handle is used as it is; a colour value gets a brush of its own.
    if (kind == BackgroundKind::Brush) return FillRect(dc, &all, Hgdi{background}) != 0;
    if (background & 0x80000000u) {
        return FillRect(dc, &all, GetSysColorBrush(static_cast<int>(background & 0xFF))) != 0;
    }
    // Above 0xFFFFFF without bit 31 is not a colour (the library's "no colour").
    if (background > 0xFFFFFF) return false;
    const Hgdi brush = CreateSolidBrush(static_cast<COLORREF>(background));
    const bool done = FillRect(dc, &all, brush) != 0;
    DeleteObject(brush);
    return done;
}

}  // namespace os::detail
