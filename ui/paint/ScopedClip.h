#pragma once
// ScopedClip: changes a context's clip for the length of a scope and puts the clip it
// found back at the end (or at Restore), together with "no clip at all" when the
// context had none. It owns the region that keeps the old clip, so neither the
// region nor a wrong clip outlives the drawing that needed it.
#include "platform/base/Handles.h"
#include "platform/gdi/UniqueHandles.h"
#include "ui/core/Geometry.h"

namespace ui {

class ScopedClip {
public:
    explicit ScopedClip(os::Hdc dc);
    ~ScopedClip() { Restore(); }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;

    // Narrows the clip to what it has in common with the region or rectangle.
    void Intersect(os::Hrgn region);
    void Intersect(const Rect& r);
    // Clips to exactly the region.
    void Replace(os::Hrgn region);
    // Puts the old clip back now; later calls change nothing.
    void Restore();

private:
    os::Hdc dc_;
    os::UniqueRgn saved_;
    bool hadClip_ = false;
    bool restored_ = false;
};

}  // namespace ui
