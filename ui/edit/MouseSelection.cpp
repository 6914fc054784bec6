#include "ui/edit/MouseSelection.h"

#include <memory>

#include "platform/window/Window.h"
#include "ui/core/MouseRouting.h"
#include "ui/core/XApplet.h"
#include "ui/core/XForm.h"
#include "ui/edit/CharSteps.h"
#include "ui/edit/XEdit.h"

namespace ui {

namespace {

MessageHandler Handler() { return MessageHandler::Free<&EditMouseHandler>(); }

// Edits may be freed while they are remembered here; the watches then read null.
struct DragState {
    std::unique_ptr<ZWatch> Edit;       // the edit being dragged in
    std::int32_t Anchor = 0;            // the caret position where the drag started
    std::unique_ptr<ZWatch> LastEdit;   // the edit whose drag ended last
    std::uint32_t LastReleaseTime = 0;  // the window system's time of that end
};
DragState Drag;

XEdit* Watched(const std::unique_ptr<ZWatch>& watch) {
    return watch ? static_cast<XEdit*>(watch->Get()) : nullptr;
}

void SelectAll(XEdit* edit) {
    edit->SetCaretPos(0);
    edit->SetSelStart(0);
    edit->SetSelLength(static_cast<std::int32_t>(edit->Text.size()));
}

void EndDrag() {
    if (Watched(Drag.Edit) != nullptr) Drag.LastEdit = std::make_unique<ZWatch>(Watched(Drag.Edit));
    Drag.LastReleaseTime = os::GetMessageTime();
    Drag.Edit.reset();
}

// Mouse positions are signed 16-bit numbers: with the capture, a pointer left of
// or above the window gives negative client coordinates.
std::int32_t Signed16(os::Lparam v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

}  // namespace

void InstallMouseSelection() {
    if (Applet == nullptr || IsHandlerInstalled(Applet, Handler())) return;
    InstallMouseRouting();
    InstallHandler(Applet, Handler());
}

void UninstallMouseSelection() {
    RemoveHandler(Applet, Handler());
    Drag = DragState{};
}

XEdit* DragEdit() { return Watched(Drag.Edit); }

XEdit* EditAt(XVisual* visual, std::int32_t x, std::int32_t y) {
    XControl* child = nullptr;
    if (auto* form = dynamic_cast<XForm*>(visual)) {
        child = form->ControlAt(x, y, true);
    } else if (auto* control = dynamic_cast<XControl*>(visual)) {
        const Rect r = control->GetRectInWindow();
        child = control->ControlAt(x - r.Left, y - r.Top, true);
    }
    if (child == nullptr) return dynamic_cast<XEdit*>(visual);
    return EditAt(child, x, y);
}

void EditMouseHandler(XWindow* sender, os::WindowMessage& message, os::Lresult&, bool& handled) {
    auto* form = dynamic_cast<XForm*>(sender);
    const std::uint32_t msg = message.Msg;
    if (form == nullptr || (msg != os::WM_MOUSEMOVE && msg != os::WM_LBUTTONDOWN && msg != os::WM_LBUTTONUP)) return;
    const std::int32_t x = Signed16(message.LParam);
    const std::int32_t y = Signed16(message.LParam >> 16);

    XEdit* edit = DragEdit();
    if (edit == nullptr || edit->FindForm() != form) edit = EditAt(form, x, y);
    if (edit == nullptr) return;
    const Rect r = edit->GetRectInWindow();

    switch (msg) {
    case os::WM_LBUTTONDOWN: {
        const std::uint32_t sinceRelease = os::GetMessageTime() - Drag.LastReleaseTime;
        if (edit == Watched(Drag.LastEdit) && sinceRelease < DoubleClickTime) {
            SelectAll(edit);
        } else if (edit->IsFocused()) {
            edit->SetCaretPos(edit->CharIndexAt(x - r.Left));
            Drag.Edit = std::make_unique<ZWatch>(edit);
            Drag.Anchor = edit->CaretPos;
            os::SetCapture(form->Handle);
        } else if ((edit->Options & SelectOnFocus) != 0 && edit->SelLength == 0) {
            SelectAll(edit);
        }
        edit->CaretReset = true;  // the caret shows at once where it now stands
        edit->SetFocused(true);
        handled = true;
        break;
    }
    case os::WM_LBUTTONUP:
        if (DragEdit() == nullptr) return;
        os::ReleaseCapture();
        EndDrag();
        handled = true;
        break;
    case os::WM_MOUSEMOVE:
        if (DragEdit() == nullptr) return;
        if ((message.WParam & os::MK_LBUTTON) == 0) {
            // The release went elsewhere (the capture was taken away): the drag is over.
            EndDrag();
            return;
        }
        if (x > r.Right) edit->SetCaretPos(NextCharPos(edit->Text, edit->CaretPos));
        else if (x < r.Left) edit->SetCaretPos(PrevCharPos(edit->Text, edit->CaretPos));
        else edit->SetCaretPos(edit->CharIndexAt(x - r.Left));
        edit->SetSelStart(Min(edit->CaretPos, Drag.Anchor));
        edit->SetSelLength(Max(edit->CaretPos, Drag.Anchor) - edit->SelStart);
        handled = true;
        break;
    default:
        break;
    }
}

}  // namespace ui
