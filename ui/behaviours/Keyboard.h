#pragma once
// Keyboard routing and focus navigation: key presses, releases and characters of a
// form go to the control holding its focus (presses first to a control holding the
// mouse capture); keys no control used move the focus (Tab, Shift+Tab, the arrow
// keys, Home, End, Page Up, Page Down). The same navigation answers the core's
// FocusMoveHook, through which a form moves its focus.
#include <cstdint>

#include "platform/window/Types.h"
#include "ui/core/HandlerChain.h"

namespace ui {

class XForm;
class XVisual;
class XControl;

// Navigation codes: the virtual key, with this bit set when a shift key was held.
inline constexpr std::uint32_t NavigationShiftBit = 0x80000000u;

void InstallKeyboard();
void KeyboardHandler(XWindow* sender, os::WindowMessage& message, os::Lresult& result, bool& handled);
void FocusMoveProc(XForm* form, XVisual* visual, std::uint32_t code);
bool NavigateFocus(XForm* form, XVisual* visual, std::uint32_t code);
void CollectFocusStops(XVisual* visual, XControl* current, XControl*& first, XControl*& last, XControl*& next,
                       XControl*& previous);
// The shift state byte of a key message (Shift and Ctrl as of that message, Alt
// from the message's context bit).
std::uint8_t KeyShiftState(os::Lparam lParam);

}  // namespace ui
