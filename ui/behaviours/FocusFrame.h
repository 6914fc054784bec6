#pragma once
// The focus frame: a dotted rectangle, limited to the area being repainted, around
// a focused control that shows its focus (buttons, check boxes). Fills the core's
// FocusFrameHook.
#include "ui/core/ColorValue.h"
#include "ui/core/Geometry.h"

namespace ui {

class XControl;

void InstallFocusFrame();
void FocusFramePainter(XControl* control, const Rect& frame, ColorValue color);

}  // namespace ui
