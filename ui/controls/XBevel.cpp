/*
 * Gives the plain bevel a default size of 40 by 40 pixels.
 */
#include "ui/controls/XBevel.h"

namespace ui {

void XBevel::SetDefaultSize() { SetBounds(MakeRect(0, 0, 40, 40)); }

}  // namespace ui
