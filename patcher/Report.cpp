#include "patcher/Report.h"

#include "platform/dialogs/console/ConsoleMessageBox.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/display/x11/X11Display.h"
#include "platform/window/Window.h"

namespace patcher {

void ShowMessage(const std::string& text) {
    // A message box on the X display when one can be opened; on standard error
    // otherwise, so that the report is never lost.
    std::unique_ptr<os::Backend> display = os::OpenX11Display();
    if (!display) {
        os::ConsoleMessageBox(os::Hwnd{}, text, "Patcher", os::MB_OK);
        return;
    }
    os::StartWindowSystem(std::move(display));
    os::MessageBox(os::Hwnd{}, text, "Patcher", os::MB_OK);
    os::StopWindowSystem();
}

}  // namespace patcher
