#pragma once
// The X11 display for the programs. A program starts the window system on it for its
// whole run (X11Session); tests start it on the headless backend instead.
#include <memory>

#include "platform/window/Backend.h"

namespace os {

// A backend on the X display named by DISPLAY; null when there is none, it cannot
// be opened, or its screen does not take 24-bit true-colour pixels.
std::unique_ptr<Backend> OpenX11Display();

// The window system on the X display for the length of a scope: started when the
// display opens, stopped at the end. Without a display nothing is started and
// Started() says so; the caller reports that in its own words.
class X11Session {
public:
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool Started() const { return started_; }

private:
    bool started_ = false;
};

}  // namespace os
