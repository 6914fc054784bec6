/*
 * Sets the paint order for self-drawn controls. Children, along with the focus frame through
 * FocusFrameHook, are painted first, and then the control's DrawControl runs on its form's canvas.
 * The base DrawControl takes the painted rectangle out of the clip.
 */
#include "ui/controls/XCustomControl.h"

#include "platform/gdi/Gdi.h"
#include "ui/core/XForm.h"
#include "ui/paint/XCanvas.h"
#include "ui/paint/XCanvasManager.h"

namespace ui {

void XCustomControl::Create(XClass* owner) {
    // Ensures a canvas manager exists before the base class creates the control.
    EnsureCanvasManager();
    XControl::Create(owner);
}

Rect XCustomControl::GetFocusRect() { return GetRectInWindow(); }

void XCustomControl::Paint(os::Hdc dc, const Rect& r) {
    PaintChildren(dc, r);
    // Without a form there is no canvas, and nothing of the control itself is drawn.
    if (XForm* form = FindForm()) DrawControl(WindowCanvas(form), r);
}

void XCustomControl::PaintChildren(os::Hdc dc, const Rect& r) {
    if (IsFocused() && ShowFocus) {
        const Rect frame = GetFocusRect();
        // The frame is drawn only when the hook is set and the rectangle is not empty; the
        // control's Color is passed along.
        if (!IsEmptyRect(frame) && FocusFrameHook) FocusFrameHook(this, frame, Color);
    }
    XVisual::PaintChildren(dc, r);
}

void XCustomControl::DrawControl(XCanvas* canvas, const Rect& r) {
    if (canvas == nullptr) return;
    XForm* form = FindForm();
    // The form's own canvas goes through ExcludeRect, and any other canvas through the clip call
    // directly.
    if (form != nullptr && canvas == form->Canvas) ExcludeRect(canvas->DeviceContext, r);
    else os::ExcludeClipRect(canvas->DeviceContext, r.Left, r.Top, r.Right, r.Bottom);
}

}  // namespace ui
