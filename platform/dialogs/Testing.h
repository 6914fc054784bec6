#pragma once
// Answering the message box and the file dialogs in tests. While a DialogScript
// lives it is the dialogs' seam: every dialog is recorded, and a dialog for which an
// answer is waiting takes it at once without being shown. A dialog without a waiting
// answer is shown as usual, and the test drives it with injected keys and clicks (see
// os::testing::WhenIdle on the headless backend).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Handles.h"
#include "platform/dialogs/DialogSeam.h"

namespace os::testing {

struct MessageBoxCall {
    Hwnd owner;
    std::string text;
    std::string caption;
    unsigned type = 0;
    int answer = 0;
    bool scripted = false;  // answered by the script, not shown
};

struct FileDialogCall {
    bool save = false;
    Hwnd owner;
    std::vector<std::string> filter;  // description, pattern, description, pattern ...
    int filterIndex = 0;  // from 1
    std::string initialFolder;
    std::string initialName;  // the name the dialog opens with
    std::string title;
    std::string defaultExtension;
    std::uint32_t flags = 0;
    std::size_t bufferSize = 0;
    bool chosen = false;  // what the dialog answered (a path too long for the buffer is
    std::string path;     // still refused by the caller)
    bool scripted = false;
};

class DialogScript final : public DialogSeam {
public:
    DialogScript();
    ~DialogScript() override;
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Answers for the next dialogs of each kind, used in the order given.
    void AnswerMessageBox(int answer);
    // A path as if the user chose it (it is not checked against the flags);
    // nullopt: the user cancels.
    void AnswerFileDialog(std::optional<std::string> path);

    const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<FileDialogCall>& FileDialogs() const { return fileDialogs_; }

    int MessageBox(Hwnd owner, const std::string& text, const std::string& caption, unsigned type,
                   ShowMessageBoxFn show) override;
    std::optional<detail::FileDialogAnswer> FileDialog(const detail::FileDialogRequest& request, Hwnd owner,
                                                       ShowFileDialogFn show) override;

private:
    std::vector<int> boxAnswers_;
    std::vector<std::optional<std::string>> fileAnswers_;
    std::vector<MessageBoxCall> messageBoxes_;
    std::vector<FileDialogCall> fileDialogs_;
};

}  // namespace os::testing
