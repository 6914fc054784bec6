#include "platform/dialogs/Testing.h"

#include <cstdio>
#include <cstdlib>

#include "platform/dialogs/DialogScriptHook.h"

namespace os::testing {

namespace {
DialogScript* g_script = nullptr;
}  // namespace

struct ScriptAccess {
    static DialogScript* Current() { return g_script; }
    static std::vector<int>& BoxAnswers(DialogScript& s) { return s.boxAnswers_; }
    static std::vector<std::optional<std::string>>& FileAnswers(DialogScript& s) { return s.fileAnswers_; }
    static std::vector<MessageBoxCall>& Boxes(DialogScript& s) { return s.messageBoxes_; }
    static std::vector<FileDialogCall>& Files(DialogScript& s) { return s.fileDialogs_; }
};

DialogScript::DialogScript() {
    if (g_script != nullptr) {
        std::fputs("os::testing: a DialogScript is active already\n", stderr);
        std::abort();
    }
    g_script = this;
}

DialogScript::~DialogScript() {
    g_script = nullptr;
}

void DialogScript::AnswerMessageBox(int answer) {
    boxAnswers_.push_back(answer);
}

void DialogScript::AnswerFileDialog(std::optional<std::string> path) {
    fileAnswers_.push_back(std::move(path));
}

}  // namespace os::testing

namespace os::detail {

using testing::ScriptAccess;

std::optional<int> TakeScriptedMessageBoxAnswer() {
    testing::DialogScript* s = ScriptAccess::Current();
    if (s == nullptr) return std::nullopt;
    auto& answers = ScriptAccess::BoxAnswers(*s);
    if (answers.empty()) return std::nullopt;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

std::optional<std::optional<std::string>> TakeScriptedFileDialogAnswer() {
    testing::DialogScript* s = ScriptAccess::Current();
    if (s == nullptr) return std::nullopt;
    auto& answers = ScriptAccess::FileAnswers(*s);
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(answers.front());
    answers.erase(answers.begin());
    return answer;
}

void RecordMessageBox(const testing::MessageBoxCall& call) {
    if (testing::DialogScript* s = ScriptAccess::Current()) ScriptAccess::Boxes(*s).push_back(call);
}

void RecordFileDialog(const testing::FileDialogCall& call) {
    if (testing::DialogScript* s = ScriptAccess::Current()) ScriptAccess::Files(*s).push_back(call);
}

}  // namespace os::detail
