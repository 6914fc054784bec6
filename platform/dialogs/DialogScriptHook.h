#pragma once
// How the dialogs consult a test's DialogScript (Testing.h): take a waiting answer,
// and record what was asked and answered. Without a script nothing is recorded.
#include <optional>
#include <string>

#include "platform/dialogs/Testing.h"

namespace os::detail {

std::optional<int> TakeScriptedMessageBoxAnswer();
// nullopt: no answer waiting; an inner nullopt: the answer is "cancel".
std::optional<std::optional<std::string>> TakeScriptedFileDialogAnswer();
void RecordMessageBox(const testing::MessageBoxCall& call);
void RecordFileDialog(const testing::FileDialogCall& call);

}  // namespace os::detail
