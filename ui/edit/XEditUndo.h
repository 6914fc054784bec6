#pragma once
// XEditUndo: the undo manager. One for the whole program (UndoManager): it creates
// each edit's history on its first recording, frees it with the edit, and answers
// Ctrl+Z (undo) and Ctrl+Shift+Z (redo) for the focused edit of any form with a
// handler on the application object.
//
// Ownership: InstallUndo creates the manager, FreeUndoManager deletes it (the program
// does so when it ends). Its destructor takes its handler off the chain and empties
// the hooks that still point at it, so no edit can reach a deleted manager.
#include "platform/window/Types.h"
#include "ui/core/HandlerChain.h"
#include "ui/core/XObject.h"

namespace ui {

class XEdit;
class XEditUndoStack;

class XEditUndo : public XObject {
public:
    // Fills the edit hooks and installs the key handler on the application object.
    XEditUndo();
    ~XEditUndo() override;

    void RecordEditState(XEdit* edit, XEditUndoStack*& stack);
    void ReleaseEditHistory(XEdit* edit, XEditUndoStack*& stack);
    void UndoKeyHandler(XWindow* sender, os::WindowMessage& message, os::Lresult& result, bool& handled);
};

extern XEditUndo* UndoManager;

// Creates the manager unless it exists. The start-up calls it after the clipboard
// keys, so that its handler sees key presses before them and the keyboard routing.
void InstallUndo();
void FreeUndoManager();

}  // namespace ui
