#pragma once
// XEditUndoStack: the history of one edit, a list of snapshots of its text, caret
// and selection, oldest first. The edit asks for a snapshot before and after every
// change; a state equal to the current entry is not stored twice, so the list holds
// the states between changes and undo steps back through them.
//
// Ownership: the stack owns its entries. It belongs to its edit (the edit's
// UndoStack field); the undo manager creates and frees it through the edit's hooks.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/XObject.h"

namespace ui {

class XEdit;

struct UndoEntry {
    std::int32_t CaretPos = 0;
    std::int32_t SelStart = 0;
    std::int32_t SelLength = 0;
    std::string Text;
};

class XEditUndoStack : public XObject {
public:
    explicit XEditUndoStack(XEdit* edit) : Edit(edit) {}

    // Stores the edit's state unless it equals the current entry (or is the empty
    // text of a history that has nothing yet).
    void RecordState();
    void Undo();
    void Redo();
    // The entry's text and selection are the edit's (and its caret too, when asked).
    bool MatchesEdit(const UndoEntry& entry, bool withCaret) const;
    // Writes the entry back into the edit without recording it; false when the
    // edit's change event freed the edit (and with it this history).
    bool RestoreEntry(const UndoEntry& entry);
    // Drops the entries after CurrentIndex, the last one first.
    void DropAfterCurrent();

    std::vector<UndoEntry> Entries;
    // The entry that undo looks at next.
    std::int32_t CurrentIndex = 0;
    XEdit* Edit = nullptr;
    bool Restoring = false;
};

}  // namespace ui
