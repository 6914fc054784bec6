/*
 * Keeps and walks one edit's history: RecordState appends the edit's state after dropping the
 * entries past CurrentIndex, and Undo and Redo write entries back through RestoreEntry, which sets
 * Restoring so that the edit's recording during the restore is skipped.
 */
#include "ui/edit/XEditUndoStack.h"

#include "ui/core/XClass.h"
#include "ui/edit/XEdit.h"

namespace ui {

namespace {
std::int32_t Count(const std::vector<UndoEntry>& entries) { return static_cast<std::int32_t>(entries.size()); }
}  // namespace

bool XEditUndoStack::MatchesEdit(const UndoEntry& entry, bool withCaret) const {
    return entry.Text == Edit->Text && entry.SelStart == Edit->SelStart && entry.SelLength == Edit->SelLength &&
           (!withCaret || entry.CaretPos == Edit->CaretPos);
}

void XEditUndoStack::DropAfterCurrent() {
    while (Count(Entries) > CurrentIndex + 1 && !Entries.empty()) Entries.pop_back();
}

void XEditUndoStack::RecordState() {
    if (Restoring) return;
    if (!Entries.empty()) {
        // The duplicate test ignores the caret, so a caret move alone adds no entry.
        if (MatchesEdit(Entries[static_cast<std::size_t>(CurrentIndex)], false)) return;
    } else if (Edit->Text.empty()) {
        return;  // an empty text is never the first entry
    }
    // With UndoKeepsFirst everything after the first entry goes: entries A, B, C and a new state D
    // become A, D.
    if ((Edit->Options & UndoKeepsFirst) != 0 && CurrentIndex > 0) CurrentIndex = 0;
    DropAfterCurrent();
    Entries.push_back(UndoEntry{Edit->CaretPos, Edit->SelStart, Edit->SelLength, Edit->Text});
    CurrentIndex = Count(Entries) - 1;
}

void XEditUndoStack::Undo() {
    if (Entries.empty()) return;
    // Undo steps back first only if the edit still shows the current entry; otherwise that entry
    // itself comes back.
    if (CurrentIndex > 0 && MatchesEdit(Entries[static_cast<std::size_t>(CurrentIndex)], true)) --CurrentIndex;
    const UndoEntry entry = Entries[static_cast<std::size_t>(CurrentIndex)];
    if (!RestoreEntry(entry)) return;
    if (CurrentIndex > 0) --CurrentIndex;
}

void XEditUndoStack::Redo() {
    if (Entries.empty()) return;
    const std::int32_t n = Count(Entries);
    // Redo moves forward only past an entry the edit already shows, then restores the entry after
    // it.
    if (CurrentIndex < n - 2 && MatchesEdit(Entries[static_cast<std::size_t>(CurrentIndex + 1)], true)) ++CurrentIndex;
    if (CurrentIndex <= n - 2) {
        const UndoEntry entry = Entries[static_cast<std::size_t>(CurrentIndex + 1)];
        RestoreEntry(entry);
    }
}

bool XEditUndoStack::RestoreEntry(const UndoEntry& entry) {
    // The edit's change event may free the edit, and this history with it.
    ZWatch alive(Edit);
    Restoring = true;
    Edit->SetText(entry.Text);
    if (!alive.Alive()) return false;
    Edit->SetCaretPos(entry.CaretPos);
    // The selection is set after the caret, which collapses it, and its length last, since
    // SetSelStart empties it.
    Edit->SetSelStart(entry.SelStart);
    Edit->SetSelLength(entry.SelLength);
    Restoring = false;
    return true;
}

}  // namespace ui
