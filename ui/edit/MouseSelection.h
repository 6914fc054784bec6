#pragma once
// Mouse selection in edits: with the left button, a press in the focused edit puts
// the caret under the pointer and dragging selects from there; a press within
// DoubleClickTime of the end of a drag in the same edit selects everything; a press
// in an unfocused edit gives it the focus (and selects all when it selects on focus).
// One handler on the application object.
//
// It must run before the mouse routing sees a form's left-button messages, so
// InstallMouseSelection installs the routing first (handlers installed later run
// first): in any order of installation, the routing never hides the edits' clicks.
#include <cstdint>

#include "platform/window/Types.h"
#include "ui/core/HandlerChain.h"

namespace ui {

class XEdit;
class XVisual;

// A press this soon after the end of a drag in the same edit counts as a double click.
inline constexpr std::uint32_t DoubleClickTime = 400;

void InstallMouseSelection();
// Takes the handler off the chain and forgets the drag (the program's end, tests).
void UninstallMouseSelection();
void EditMouseHandler(XWindow* sender, os::WindowMessage& message, os::Lresult& result, bool& handled);
// The deepest enabled control under the point (client coordinates of the visual's
// native window) when that control is an edit; otherwise null.
XEdit* EditAt(XVisual* visual, std::int32_t x, std::int32_t y);
// The edit in which a drag is in progress, or null.
XEdit* DragEdit();

}  // namespace ui
