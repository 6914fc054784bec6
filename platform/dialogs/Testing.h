#pragma once
// Answering the message box and the file dialogs in tests. While a DialogScript
// lives, every dialog is recorded, and a dialog for which an answer is waiting
// takes it at once without being shown. A dialog without a waiting answer is shown
// as usual, and the test drives it with injected keys and clicks (see
// os::testing::WhenIdle on the headless backend).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Handles.h"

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
    int filterIndex = 0;
    std::string initialFolder;
    std::string title;
    std::string defaultExtension;
    std::uint32_t flags = 0;
    std::size_t bufferSize = 0;
    bool chosen = false;  // what the dialog answered
    std::string path;     // the path it put in the buffer when chosen
    bool scripted = false;
};

class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Answers for the next dialogs of each kind, used in the order given.
    void AnswerMessageBox(int answer);
    // A path as if the user chose it (it is not checked against the flags);
    // nullopt: the user cancels.
    void AnswerFileDialog(std::optional<std::string> path);

    const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<FileDialogCall>& FileDialogs() const { return fileDialogs_; }

private:
    friend struct ScriptAccess;
    std::vector<int> boxAnswers_;
    std::vector<std::optional<std::string>> fileAnswers_;
    std::vector<MessageBoxCall> messageBoxes_;
    std::vector<FileDialogCall> fileDialogs_;
};

}  // namespace os::testing
