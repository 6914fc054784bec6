#include "ui/controls/XCheckBox.h"

#include "platform/gdi/Gdi.h"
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
    Rect box = OffsetRect(c, r.Left + BoxPosition.X, r.Top + BoxPosition.Y);
    box.Right = box.Left + BoxSize;
    box.Bottom = box.Top + BoxSize;

    XBrush saved;
    saved.Assign(canvas->Brush);
    os::Hrgn ring = os::CreateRectRgn(box.Left, box.Top, box.Right, box.Bottom);
    Rect inside = box;
    DrawBevel(canvas, AllSides, BevelLowered, BevelNone, 2, 0, Color, BlendColors(Color, 0xFFFFFF),
              BlendColors(Color, 0), inside);
    os::Hrgn insideRegion = os::CreateRectRgn(inside.Left, inside.Top, inside.Right, inside.Bottom);
    os::CombineRgn(ring, ring, insideRegion, os::RGN_DIFF);
    ExcludeRegion(dc, ring);
    os::DeleteObject(ring);
    os::DeleteObject(insideRegion);

    if (Checked) {
        os::Hrgn mark = os::CreateRectRgn(0, 0, 0, 0);
        for (const Rect& m : kMarkRects) {
            os::Hrgn part = os::CreateRectRgn(m.Left, m.Top, m.Right, m.Bottom);
            os::CombineRgn(mark, mark, part, os::RGN_OR);
            os::DeleteObject(part);
        }
        os::OffsetRgn(mark, inside.Left, inside.Top);
        canvas->Brush->SetColor(CheckColor);
        canvas->RequireState(HandleValid | BrushValid);
        os::FillRgn(dc, mark, canvas->Brush->GetObjectHandle());
        ExcludeRegion(dc, mark);
        os::DeleteObject(mark);
    }

    ColorValue fill = BoxColor;
    if (!GetEnabled() && GrayWhenDisabled) fill = BlendColors(BoxColor, kHalfGray);
    canvas->Brush->SetColor(fill);
    canvas->FillRectangle(inside);
    canvas->Brush->Assign(&saved);
    ExcludeRect(dc, inside);
    XBevel::DrawControl(canvas, r);
}

}  // namespace ui
