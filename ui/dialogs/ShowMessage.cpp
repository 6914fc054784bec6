#include "ui/dialogs/ShowMessage.h"

#include "platform/dialogs/MessageBox.h"
#include "ui/core/XApplet.h"

namespace ui {

void ShowMessage(const std::string& text) {
    os::Hwnd owner;
    std::string caption;
    if (Applet != nullptr) {
        owner = Applet->Handle;
        caption = Applet->GetCaption();
    }
    os::MessageBox(owner, text, caption, os::MB_OK);
}

}  // namespace ui
