#include "patcher/Report.h"

#include "platform/dialogs/console/ConsoleMessageBox.h"

namespace patcher {

void ShowMessage(const std::string& text) {
    // The text form; a windowed box takes its place where a display can be opened.
    os::ConsoleMessageBox(os::Hwnd{}, text, "Patcher", os::MB_OK);
}

}  // namespace patcher
