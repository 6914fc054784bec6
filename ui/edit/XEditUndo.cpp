/*
 * Connects edits to their histories: the manager's constructor points the record and release hooks
 * at itself and adds its key handler to the application object, and its destructor removes the
 * handler and clears only the hooks still bound to it. Each edit's stack is created on its first
 * recording and freed through the release hook.
 */
#include "ui/edit/XEditUndo.h"

#include "platform/window/Window.h"
#include "ui/core/XApplet.h"
#include "ui/core/XForm.h"
#include "ui/edit/EditHooks.h"
#include "ui/edit/XEdit.h"
#include "ui/edit/XEditUndoStack.h"

namespace ui {

XEditUndo* UndoManager = nullptr;

namespace {
constexpr std::uint32_t kKeyZ = 0x5A;

UndoStackEvent RecordHookOf(XEditUndo* manager) { return UndoStackEvent::Bind<&XEditUndo::RecordEditState>(manager); }
UndoStackEvent ReleaseHookOf(XEditUndo* manager) {
    return UndoStackEvent::Bind<&XEditUndo::ReleaseEditHistory>(manager);
}
MessageHandler KeyHandlerOf(XEditUndo* manager) { return MessageHandler::Bind<&XEditUndo::UndoKeyHandler>(manager); }
}  // namespace

XEditUndo::XEditUndo() {
    UndoRecordHook = RecordHookOf(this);
    UndoReleaseHook = ReleaseHookOf(this);
    InstallHandler(Applet, KeyHandlerOf(this));
}

XEditUndo::~XEditUndo() {
    RemoveHandler(Applet, KeyHandlerOf(this));
    if (UndoRecordHook == RecordHookOf(this)) UndoRecordHook = {};
    if (UndoReleaseHook == ReleaseHookOf(this)) UndoReleaseHook = {};
}

void XEditUndo::RecordEditState(XEdit* edit, XEditUndoStack*& stack) {
    if (stack == nullptr) stack = new XEditUndoStack(edit);
    stack->RecordState();
}

void XEditUndo::ReleaseEditHistory(XEdit*, XEditUndoStack*& stack) {
    // Nulling through the reference leaves the edit's own delete nothing to free.
    delete stack;
    stack = nullptr;
}

void XEditUndo::UndoKeyHandler(XWindow* sender, os::WindowMessage& message, os::Lresult&, bool& handled) {
    auto* form = dynamic_cast<XForm*>(sender);
    if (form == nullptr || message.Msg != os::WM_KEYDOWN || message.WParam != kKeyZ) return;
    auto* edit = dynamic_cast<XEdit*>(form->FocusedControl);
    if (edit == nullptr) return;
    // GetKeyState is negative while a key is held, so Ctrl must be down and a held Shift chooses
    // redo.
    if (os::GetKeyState(os::VK_CONTROL) >= 0) return;
    if (edit->UndoStack != nullptr) {
        if (os::GetKeyState(os::VK_SHIFT) < 0) edit->UndoStack->Redo();
        else edit->UndoStack->Undo();
    }
    // Ctrl+Z is consumed even when the edit has no history yet.
    handled = true;
}

void InstallUndo() {
    if (UndoManager == nullptr) UndoManager = new XEditUndo();
}

void FreeUndoManager() {
    delete UndoManager;
    UndoManager = nullptr;
}

}  // namespace ui
