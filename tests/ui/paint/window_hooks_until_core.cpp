// The four window hooks of the core, defined here only while the core library has no
// sources of its own (see CMakeLists.txt); the canvas manager fills them.
#include "ui/core/Hooks.h"

namespace ui {

WindowEvent WindowCreatedHook;
WindowEvent WindowDestroyedHook;
PaintEvent PaintBeginHook;
PaintEvent PaintEndHook;

}  // namespace ui
