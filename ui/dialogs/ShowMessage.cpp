#include "ui/dialogs/ShowMessage.h"

#include "platform/dialogs/MessageBox.h"
#include "ui/core/XApplet.h"

namespace support {

void ShowMessage(const std::string& text) {
    os::Hwnd owner;
    std::string caption;
    if (ui::Applet != nullptr) {
        owner = ui::Applet->Handle;
        caption = ui::Applet->GetCaption();
    }
    os::MessageBox(owner, text, caption, os::MB_OK);
}

}  // namespace support
