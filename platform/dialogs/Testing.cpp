/*
 * DialogScript makes itself the only dialog seam for its lifetime and stands between each dialog
 * call and the real show function. Each call takes the oldest queued answer of its kind if there
 * is one, otherwise it forwards to show. Either way it appends a record of the arguments and the
 * result, which tests read through MessageBoxes and FileDialogs.
 */
#include "platform/dialogs/Testing.h"

#include <cstdio>
#include <cstdlib>

namespace os::testing {

DialogScript::DialogScript() {
    // A second script would overwrite the seam, and the first one's destructor would later clear
    // it under the second, so this is a hard stop.
    if (CurrentDialogSeam() != nullptr) {
        std::fputs("os::testing: a DialogScript is active already\n", stderr);
        std::abort();
    }
    SetDialogSeam(this);
}

DialogScript::~DialogScript() {
    // The seam is cleared unconditionally; the constructor guarantees that this script is the one
    // installed.
    SetDialogSeam(nullptr);
}

void DialogScript::AnswerMessageBox(int answer) {
    boxAnswers_.push_back(answer);
}

void DialogScript::AnswerFileDialog(std::optional<std::string> path) {
    fileAnswers_.push_back(std::move(path));
}

int DialogScript::MessageBox(Hwnd owner, const std::string& text, const std::string& caption, unsigned type,
                             ShowMessageBoxFn show) {
    MessageBoxCall call{owner, text, caption, type, 0, false};
    if (!boxAnswers_.empty()) {
        // The oldest answer is taken first, so answers are used in the order the test queued them.
        call.answer = boxAnswers_.front();
        call.scripted = true;
        boxAnswers_.erase(boxAnswers_.begin());
    } else {
        call.answer = show(owner, text, caption, type);
    }
    messageBoxes_.push_back(call);
    return call.answer;
}

std::optional<detail::FileDialogAnswer> DialogScript::FileDialog(const detail::FileDialogRequest& request, Hwnd owner,
                                                                 ShowFileDialogFn show) {
    FileDialogCall call;
    call.save = request.save;
    call.owner = owner;
    // Each filter is flattened into a description and its patterns, in pairs.
    for (const detail::FileFilter& f : request.filters) {
        call.filter.push_back(f.description);
        call.filter.push_back(f.patterns);
    }
    // The request counts filters from 0 and the record counts from 1, so a request index of 0 is
    // recorded as 1.
    call.filterIndex = request.filterIndex + 1;
    call.initialFolder = request.initialFolder;
    call.initialName = request.initialName;
    call.title = request.title;
    call.defaultExtension = request.defaultExtension;
    call.flags = request.flags;
    call.bufferSize = request.bufferSize;

    std::optional<detail::FileDialogAnswer> answer;
    if (!fileAnswers_.empty()) {
        call.scripted = true;
        // A queued nullopt is a cancel and leaves answer empty. A queued path is answered with the
        // request's own filter index, so a scripted answer never switches the filter.
        if (fileAnswers_.front()) answer = detail::FileDialogAnswer{*fileAnswers_.front(), request.filterIndex};
        fileAnswers_.erase(fileAnswers_.begin());
    } else {
        answer = show(request, owner);
    }
    // chosen and path are filled the same way for scripted and shown dialogs.
    if (answer) {
        call.chosen = true;
        call.path = answer->path;
    }
    fileDialogs_.push_back(call);
    return answer;
}

}  // namespace os::testing
