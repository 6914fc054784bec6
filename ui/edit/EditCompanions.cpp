/*
 * Calls the four installers in the order the header fixes. Uninstalling frees each companion first
 * and then empties all three edit hooks, whatever each companion left set.
 */
#include "ui/edit/EditCompanions.h"

#include "ui/edit/Caret.h"
#include "ui/edit/ClipboardKeys.h"
#include "ui/edit/EditHooks.h"
#include "ui/edit/MouseSelection.h"
#include "ui/edit/XEditUndo.h"

namespace ui {

void InstallEditCompanions(bool caretBlinks) {
    InstallCaret(caretBlinks);
    InstallMouseSelection();
    InstallClipboardKeys();
    InstallUndo();
}

void UninstallEditCompanions() {
    UninstallMouseSelection();
    UninstallCaret();
    FreeUndoManager();
    ClearEditHooks();
}

}  // namespace ui
