#include "ui/behaviours/FocusFrame.h"

#include "platform/gdi/Gdi.h"
#include "ui/core/Hooks.h"
#include "ui/core/XControl.h"
#include "ui/core/XForm.h"
#include "ui/paint/XBrush.h"
#include "ui/paint/XCanvas.h"
#include "ui/paint/XCanvasManager.h"

namespace ui {

void InstallFocusFrame() { FocusFrameHook = FocusFrameEvent::Free<&FocusFramePainter>(); }

void FocusFramePainter(XControl* control, const Rect& frame, ColorValue color) {
    XForm* form = control->FindForm();
    if (form == nullptr) return;
    XCanvas* canvas = WindowCanvas(form);
    if (canvas == nullptr) return;
    const os::Hdc dc = canvas->DeviceContext;

    XBrush saved;
    saved.Assign(canvas->Brush);
    canvas->Brush->SetColor(color);
    canvas->Brush->SetBrushStyle(BrushSolid);
    canvas->Brush->SetPatternBitmap(os::Hgdi{});

    os::Hrgn oldClip = os::CreateRectRgn(0, 0, 0, 0);
    const int hadClip = os::GetClipRgn(dc, oldClip);

    // The one-pixel border of the frame, limited to the area being repainted.
    os::Hrgn ring = os::CreateRectRgn(frame.Left, frame.Top, frame.Right, frame.Bottom);
    if (os::Hrgn paint = form->GetPaintRegion()) os::CombineRgn(ring, ring, paint, os::RGN_AND);
    os::Hrgn inner = os::CreateRectRgn(frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Bottom - 1);
    os::CombineRgn(ring, ring, inner, os::RGN_DIFF);

    os::ExtSelectClipRgn(dc, ring, os::RGN_COPY);
    // Painted over in the face colour first, the dotted frame looks the same after
    // any number of repaints: it is never inverted twice.
    canvas->FrameRectangle(frame);
    canvas->DrawFocusRectangle(frame);
    os::ExtSelectClipRgn(dc, hadClip == 1 ? oldClip : os::Hrgn{}, os::RGN_COPY);
    control->ExcludeRegion(dc, ring);

    os::DeleteObject(oldClip);
    os::DeleteObject(ring);
    os::DeleteObject(inner);
    canvas->Brush->Assign(&saved);
}

}  // namespace ui
