#pragma once
// Repainting forms resized at the left or top edge: the window system keeps a
// resized window's old picture at its top-left corner, which is wrong when the left
// or top edge moved. This handler shifts the picture by the edge's movement, except
// where controls anchored to the moving edge are, and then repaints the whole form.
#include <cstdint>

#include "platform/window/Types.h"
#include "ui/core/Geometry.h"
#include "ui/core/HandlerChain.h"

namespace ui {

class XVisual;

inline constexpr std::uint8_t EdgeLeft = 1;
inline constexpr std::uint8_t EdgeTop = 2;
inline constexpr std::uint8_t EdgeRight = 4;
inline constexpr std::uint8_t EdgeBottom = 8;

void InstallResizeHandler();
void ResizeHandler(XWindow* sender, os::WindowMessage& message, os::Lresult& result, bool& handled);
// Takes the areas of controls anchored to the moved edges out of region (in screen
// coordinates of the new client area, whose top-left corner is origin). grownLeft
// and grownUp are how far the window grew to the left and upwards.
void RemoveAnchoredAreas(XVisual* visual, std::uint8_t edges, os::Hrgn region, Point origin, std::int32_t grownLeft,
                         std::int32_t grownUp);

}  // namespace ui
