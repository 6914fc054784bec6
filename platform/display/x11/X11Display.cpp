/*
 * Starts the window system on an opened X11 backend and stops it at destruction only if it
 * started.
 */
#include "platform/display/x11/X11Display.h"

#include "platform/window/Window.h"

namespace os {

X11Session::X11Session() {
    std::unique_ptr<Backend> backend = OpenX11Display();
    if (!backend) return;
    StartWindowSystem(std::move(backend));
    started_ = true;
}

X11Session::~X11Session() {
    if (started_) StopWindowSystem();
}

}  // namespace os
