/*
 * Runs a nested message loop for a modal window. Each pass checks that the window still exists and
 * asks `ended` before blocking in GetMessage. The owner is re-enabled only if this call disabled
 * it and it still exists.
 */
#include "platform/window/ModalLoop.h"

#include "platform/window/Window.h"

namespace os {

ModalEnd RunModalLoop(Hwnd window, Hwnd owner, const std::function<bool()>& ended) {
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, false);

    ModalEnd result = ModalEnd::Ended;
    for (;;) {
        if (!IsWindow(window)) {
            result = ModalEnd::WindowDestroyed;
            break;
        }
        if (ended && ended()) break;
        MSG m;
        if (GetMessage(&m, Hwnd{}, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(m.wParam));
            result = ModalEnd::QuitRequested;
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }

    if (disableOwner && IsWindow(owner)) {
        EnableWindow(owner, true);
        const Hwnd active = GetActiveWindow();
        // The owner is activated only when nothing is active or the modal window still holds
        // activation, so a window activated elsewhere meanwhile keeps it.
        if (!active || active == window) SetActiveWindow(owner);
    }
    return result;
}

}  // namespace os
