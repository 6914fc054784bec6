/*
 * Paints a check box's square from the outside in, taking each part out of the clip once it is
 * painted so that later fills cannot cover it. The order is the sunken two-pixel ring, then the
 * check mark when checked, then the inside in the box colour, and last the inherited bevel drawing
 * around it all.
 */
#include "ui/controls/XCheckBox.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UniqueHandles.h"
#include "ui/paint/SavedCanvasState.h"
#include "ui/paint/XBrush.h"
#include "ui/paint/XCanvas.h"

namespace ui {

namespace {
constexpr ColorValue kHalfGray = 0x808080;

// The check mark: five rectangles relative to the inside of the box.
constexpr Rect kMarkRects[] = {{1, 3, 3, 5}, {2, 5, 4, 7}, {4, 4, 5, 6}, {5, 3, 6, 5}, {6, 2, 7, 4}};
}  // namespace

void XCheckBox::DrawControl(XCanvas* canvas, const Rect& r) {
    const os::Hdc dc = canvas->DeviceContext;
    const Rect c = GetClientRect();
    // r gives the control's origin on the canvas, and BoxPosition places the square within it.
    Rect box = OffsetRect(c, r.Left + BoxPosition.X, r.Top + BoxPosition.Y);
    box.Right = box.Left + BoxSize;
    box.Bottom = box.Top + BoxSize;

    SavedCanvasState saved(canvas, SaveBrush);
    Rect inside = box;
    // Only an inner bevel is drawn: two lowered rings, each 2 pixels, with no border, so inside
    // shrinks by 2 on every side. A 12-pixel box leaves 8 by 8.
    DrawBevel(canvas, AllSides, BevelLowered, BevelNone, 2, 0, Color, BlendColors(Color, 0xFFFFFF),
              BlendColors(Color, 0), inside);
    {
        // The ring is the box minus the inside; excluding it keeps the fills below off the bevel.
        const os::UniqueRgn ring = os::MakeRectRgn(box.Left, box.Top, box.Right, box.Bottom);
        const os::UniqueRgn insideRegion = os::MakeRectRgn(inside.Left, inside.Top, inside.Right, inside.Bottom);
        os::CombineRgn(ring.Get(), ring.Get(), insideRegion.Get(), os::RGN_DIFF);
        ExcludeRegion(dc, ring.Get());
    }

    if (Checked) {
        // Starts from an empty region and ORs in the five parts.
        const os::UniqueRgn mark = os::MakeRectRgn(0, 0, 0, 0);
        for (const Rect& m : kMarkRects) {
            const os::UniqueRgn part = os::MakeRectRgn(m.Left, m.Top, m.Right, m.Bottom);
            os::CombineRgn(mark.Get(), mark.Get(), part.Get(), os::RGN_OR);
        }
        os::OffsetRgn(mark.Get(), inside.Left, inside.Top);
        canvas->Brush->SetColor(CheckColor);
        // The device context must have its handle and brush ready before the brush handle goes
        // straight to FillRgn.
        canvas->RequireState(HandleValid | BrushValid);
        os::FillRgn(dc, mark.Get(), canvas->Brush->GetObjectHandle());
        ExcludeRegion(dc, mark.Get());
    }

    ColorValue fill = BoxColor;
    // When disabled, the fill is the box colour blended with mid grey.
    if (!GetEnabled() && GrayWhenDisabled) fill = BlendColors(BoxColor, kHalfGray);
    canvas->Brush->SetColor(fill);
    canvas->FillRectangle(inside);
    ExcludeRect(dc, inside);
    XBevel::DrawControl(canvas, r);
}

}  // namespace ui
