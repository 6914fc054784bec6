#pragma once
// A plain information box (OK only), titled with the application's caption. Its owner
// is the window the user works in: the application's active window, else its main
// window while that is shown, else the application's own window. A box owned by the
// form opens centred over it, stays above it and on its monitor; one owned by the
// application's hidden window would open at the top-left of the screen.
#include <string>

#include "platform/base/Handles.h"

namespace ui {

void ShowMessage(const std::string& text);

// The window a box or question of the program belongs to, by the rule above; none
// without an application object.
os::Hwnd DialogOwner();

}  // namespace ui
