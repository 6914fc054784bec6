#include "ui/behaviours/FocusFrame.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UniqueHandles.h"
#include "ui/core/Hooks.h"
#include "ui/core/XControl.h"
#include "ui/core/XForm.h"
#include "ui/paint/SavedCanvasState.h"
#include "ui/paint/ScopedClip.h"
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

    SavedCanvasState saved(canvas, SaveBrush);
    canvas->Brush->SetColor(color);
    canvas->Brush->SetBrushStyle(BrushSolid);
    canvas->Brush->SetPatternBitmap(os::Hgdi{});

    // The one-pixel border of the frame, limited to the area being repainted.
    const os::UniqueRgn ring = os::MakeRectRgn(frame.Left, frame.Top, frame.Right, frame.Bottom);
    if (os::Hrgn paint = form->GetPaintRegion()) os::CombineRgn(ring.Get(), ring.Get(), paint, os::RGN_AND);
    const os::UniqueRgn inner = os::MakeRectRgn(frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Bottom - 1);
    os::CombineRgn(ring.Get(), ring.Get(), inner.Get(), os::RGN_DIFF);

    {
        ScopedClip clip(dc);
        clip.Replace(ring.Get());
        // Painted over in the face colour first, the dotted frame looks the same after
        // any number of repaints: it is never inverted twice.
        canvas->FrameRectangle(frame);
        canvas->DrawFocusRectangle(frame);
    }
    control->ExcludeRegion(dc, ring.Get());
}

}  // namespace ui
