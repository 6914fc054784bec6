#pragma once
// The hooks through which the edit control reaches its companions: the caret
// blinker draws the caret, the undo manager keeps and frees each edit's history.
// Each is empty until its companion is installed; the edit always is the sender and
// calls a hook only when it is set.
#include "ui/core/EventRef.h"
#include "ui/core/Geometry.h"

namespace ui {

class XEdit;
class XEditUndoStack;

// The edit, its caret point (window client coordinates), the caret size (width,
// height) and whether the caret's blink cycle restarts with it shown.
using CaretEvent = EventRef<XEdit*, Point&, Point&, bool>;
extern CaretEvent CaretHook;

// The edit and its UndoStack field: record the edit's state into it (creating the
// history on first use), or free the history and clear the field.
using UndoStackEvent = EventRef<XEdit*, XEditUndoStack*&>;
extern UndoStackEvent UndoRecordHook;
extern UndoStackEvent UndoReleaseHook;

// Empties the three hooks.
void ClearEditHooks();

}  // namespace ui
