#pragma once
// The edit's companions as one set: the blinking caret, mouse selection, clipboard
// keys and undo. Every program and test that shows edits installs them in this order
// and takes them away together at its end, so the order lives in one place.
//
// The keyboard and mouse routing must be installed first (the caret follows the
// focus the routing moves; the mouse selection must see presses before the routing).

namespace ui {

// Installs the caret (blinking when `caretBlinks`), the mouse selection, the
// clipboard keys and the undo manager.
void InstallEditCompanions(bool caretBlinks = true);
// Takes them away again: handlers off the chain, timer and undo manager freed, the
// edit hooks cleared. Safe to call when none was installed.
void UninstallEditCompanions();

}  // namespace ui
