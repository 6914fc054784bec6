#pragma once
// The X11 display for the programs, which start the window system on it
// (os::StartWindowSystem); tests start it on the headless backend instead.
#include <memory>

#include "platform/window/Backend.h"

namespace os {

// A backend on the X display named by DISPLAY; null when there is none, it cannot
// be opened, or its screen does not take 24-bit true-colour pixels.
std::unique_ptr<Backend> OpenX11Display();

}  // namespace os
