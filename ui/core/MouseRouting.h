#pragma once
// Mouse routing: windowless controls get no platform messages of their own, so this
// handler on the application object takes a form's mouse messages and calls the
// mouse operations of the control under the pointer (or of the control holding the
// form's capture), with the position relative to that control. It lives with the
// core because the edits' mouse selection, above it, installs it first.
#include <cstdint>

#include "platform/window/Types.h"
#include "ui/core/HandlerChain.h"

namespace ui {

void InstallMouseRouting();
void MouseRoutingHandler(XWindow* sender, os::WindowMessage& message, os::Lresult& result, bool& handled);
// The shift state byte from the MK_ flags of a mouse message (and the Alt key).
std::uint8_t MouseShiftState(std::uint32_t flags);

}  // namespace ui
