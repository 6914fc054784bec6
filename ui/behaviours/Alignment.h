#pragma once
// The alignment layout: places the aligned children of a container (Align top and
// bottom bands across the whole width, then left and right between them, then the
// client area), again after every change. It fills the core's AlignRectHook and
// RealignHook.
#include <cstdint>

#include "ui/core/Geometry.h"

namespace ui {

class XVisual;

void InstallAlignment();
// Shrinks rect (the container's client rectangle) to the area its aligned
// children leave free for a control being aligned to `align`.
void ComputeAlignRect(XVisual* container, std::uint8_t align, Rect& rect);
void RealignChildren(XVisual* container);

}  // namespace ui
