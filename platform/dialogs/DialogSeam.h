#pragma once
// Where tests reach the message box and the file dialogs. A test installs a seam for
// its length (as it installs the headless backend); the seam may answer a dialog in
// place of the user, or show it through the function it is handed, and it sees what
// was asked and answered. The programs install none: then the dialogs are simply
// shown, and nothing is recorded or built for tests.
#include <optional>
#include <string>

#include "platform/base/Handles.h"
#include "platform/dialogs/FileDialogRequest.h"

namespace os {

using ShowMessageBoxFn = int (*)(Hwnd owner, const std::string& text, const std::string& caption, unsigned type);
using ShowFileDialogFn = std::optional<detail::FileDialogAnswer> (*)(const detail::FileDialogRequest& request,
                                                                     Hwnd owner);

class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    // The answer of the box: the seam's own, or what `show` answers.
    virtual int MessageBox(Hwnd owner, const std::string& text, const std::string& caption, unsigned type,
                           ShowMessageBoxFn show) = 0;
    // The answer of the dialog (nullopt: cancelled): the seam's own, or what `show`
    // answers. The caller still refuses a path that does not fit its buffer.
    virtual std::optional<detail::FileDialogAnswer> FileDialog(const detail::FileDialogRequest& request, Hwnd owner,
                                                               ShowFileDialogFn show) = 0;
};

// Installs a seam (null: none); the caller keeps it alive while it is installed.
void SetDialogSeam(DialogSeam* seam);
DialogSeam* CurrentDialogSeam();

}  // namespace os
