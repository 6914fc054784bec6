#pragma once
// A plain information box (OK only) owned by the application window, titled with
// the application's caption.
#include <string>

namespace ui {

void ShowMessage(const std::string& text);

}  // namespace ui
