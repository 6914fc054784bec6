/*
 * Tries the active window, then the main window, taking the first that has a handle and is shown,
 * else the application's own handle. Without an application object both the owner and the caption
 * are empty.
 */
#include "ui/dialogs/ShowMessage.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/window/Window.h"
#include "ui/core/XApplet.h"

namespace ui {

os::Hwnd DialogOwner() {
    if (Applet == nullptr) return os::Hwnd{};
    for (XWindow* window : {Applet->ActiveWindow, Applet->MainWindow}) {
        if (window != nullptr && window->Handle && os::IsWindowVisible(window->Handle)) return window->Handle;
    }
    return Applet->Handle;
}

void ShowMessage(const std::string& text) {
    const std::string caption = Applet != nullptr ? Applet->GetCaption() : std::string();
    os::MessageBox(DialogOwner(), text, caption, os::MB_OK);
}

}  // namespace ui
