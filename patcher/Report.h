#pragma once
// How the patcher's reports reach the user.
#include <string>

namespace patcher {

// Shows `text` in a message box with the caption "Patcher" and an OK button.
void ShowMessage(const std::string& text);

}  // namespace patcher
