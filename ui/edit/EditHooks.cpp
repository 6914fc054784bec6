/*
 * Holds the three hook variables; ClearEditHooks empties all of them together.
 */
#include "ui/edit/EditHooks.h"

namespace ui {

CaretEvent CaretHook;
UndoStackEvent UndoRecordHook;
UndoStackEvent UndoReleaseHook;

void ClearEditHooks() {
    CaretHook = {};
    UndoRecordHook = {};
    UndoReleaseHook = {};
}

}  // namespace ui
