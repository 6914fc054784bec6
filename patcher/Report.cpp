#include "patcher/Report.h"

#include "platform/dialogs/console/ConsoleMessageBox.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/display/x11/X11Display.h"

namespace patcher {

void ShowMessage(const std::string& text) {
    // A message box on the X display when one can be opened; on standard error
    // otherwise, so that the report is never lost.
    const os::X11Session display;
    if (!display.Started()) {
        os::ConsoleMessageBox(os::Hwnd{}, text, "Patcher", os::MB_OK);
        return;
    }
    os::MessageBox(os::Hwnd{}, text, "Patcher", os::MB_OK);
}

}  // namespace patcher
