#include "ui/paint/ScopedClip.h"

#include "platform/gdi/Gdi.h"

namespace ui {

// Copies the context's clip into an empty region it owns; GetClipRgn returns 1 only when a clip
// exists, and Restore selects that copy back or, without one, a null region that removes the clip.
ScopedClip::ScopedClip(os::Hdc dc) : dc_(dc), saved_(os::MakeRectRgn(0, 0, 0, 0)) {
    hadClip_ = os::GetClipRgn(dc_, saved_.Get()) == 1;
}

void ScopedClip::Intersect(os::Hrgn region) { os::ExtSelectClipRgn(dc_, region, os::RGN_AND); }

void ScopedClip::Intersect(const Rect& r) {
    const os::UniqueRgn area = os::MakeRectRgn(r.Left, r.Top, r.Right, r.Bottom);
    Intersect(area.Get());
}

void ScopedClip::Replace(os::Hrgn region) { os::ExtSelectClipRgn(dc_, region, os::RGN_COPY); }

void ScopedClip::Restore() {
    if (restored_) return;
    restored_ = true;
    os::SelectClipRgn(dc_, hadClip_ ? saved_.Get() : os::Hrgn{});
}

}  // namespace ui
