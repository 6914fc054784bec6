#pragma once
// The nested message loop of a modal window (message box, file dialog). It works the
// same on every backend: on the headless one, the input a test wants to give the
// dialog comes from os::testing::WhenIdle or is queued before the loop starts.
#include <functional>

#include "platform/base/Handles.h"

namespace os {

enum class ModalEnd {
    Ended,            // `ended` answered true
    WindowDestroyed,  // the modal window is gone
    QuitRequested,    // a WM_QUIT came; it is posted again for the loop outside
};

// Runs the queue until `ended` (asked before every wait) answers true, the window
// is destroyed or a quit request arrives. The owner, when given and enabled, is
// disabled meanwhile, so that it takes no input, and afterwards enabled again and
// activated (before the caller destroys the modal window, so that the activation
// goes back to it and not elsewhere).
ModalEnd RunModalLoop(Hwnd window, Hwnd owner, const std::function<bool()>& ended);

}  // namespace os
