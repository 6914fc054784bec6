/*
 * Draws a bevel frame as nested one-pixel rings and keeps the client rectangle in step with it.
 * DrawBevel draws the outer bevel, then the border in the face colour, then the inner bevel,
 * shrinking r with each ring. GetClientRect works out the same shrink from the properties, without
 * drawing. Each setter re-arranges and repaints only when its value changes. DrawControl fills
 * what the frame leaves and then lets the base class exclude the whole rectangle.
 */
#include "ui/controls/XCustomBevel.h"

#include "ui/paint/SavedCanvasState.h"
#include "ui/paint/XCanvas.h"
#include "ui/paint/XPen.h"

namespace ui {

namespace {

constexpr ColorValue kWhite = 0xFFFFFF;
constexpr ColorValue kBlack = 0x000000;

// n one-pixel rings inside r: the left and top lines in topLeft, then the right and
// bottom lines in bottomRight, which take the top-right and bottom-left corners.
// Every line of a ring uses r as it was when the ring began.
void DrawRings(XCanvas* canvas, std::uint8_t sides, std::int32_t n, ColorValue topLeft, ColorValue bottomRight,
               Rect& r) {
    // Each pass draws one ring and then moves only the drawn sides inward by 1. With n = 2 on all
    // sides, 0,0,40,40 becomes 2,2,38,38.
    for (std::int32_t i = 0; i < n; ++i) {
        if (sides & SideLeft) {
            canvas->Pen->SetColor(topLeft);
            canvas->MovePenTo(r.Left, r.Top);
            canvas->DrawLineTo(r.Left, r.Bottom);
        }
        if (sides & SideTop) {
            canvas->Pen->SetColor(topLeft);
            canvas->MovePenTo(r.Left, r.Top);
            canvas->DrawLineTo(r.Right, r.Top);
        }
        if (sides & SideRight) {
            canvas->Pen->SetColor(bottomRight);
            // r.Right - 1 and r.Bottom - 1 are the last column and row inside r.
            canvas->MovePenTo(r.Right - 1, r.Top);
            canvas->DrawLineTo(r.Right - 1, r.Bottom);
        }
        if (sides & SideBottom) {
            canvas->Pen->SetColor(bottomRight);
            canvas->MovePenTo(r.Left, r.Bottom - 1);
            canvas->DrawLineTo(r.Right, r.Bottom - 1);
        }
        if (sides & SideLeft) ++r.Left;
        if (sides & SideTop) ++r.Top;
        if (sides & SideRight) --r.Right;
        if (sides & SideBottom) --r.Bottom;
    }
}

void DrawBevelRings(XCanvas* canvas, std::uint8_t sides, std::uint8_t style, std::int32_t width, ColorValue highlight,
                    ColorValue shadow, Rect& r) {
    // Any style other than lowered draws as raised.
    if (style == BevelLowered) DrawRings(canvas, sides, width, shadow, highlight, r);
    else DrawRings(canvas, sides, width, highlight, shadow, r);
}

}  // namespace

void DrawBevel(XCanvas* canvas, std::uint8_t sides, std::uint8_t inner, std::uint8_t outer, std::int32_t bevelWidth,
               std::int32_t borderWidth, ColorValue face, ColorValue highlight, ColorValue shadow, Rect& r) {
    // The pen is restored when this scope ends, so colour and style changes do not reach the
    // caller.
    SavedCanvasState saved(canvas, SavePen);
    canvas->Pen->SetPenStyle(PenSolid);
    canvas->Pen->SetPenMode(PenModeCopy);
    // Outer first, so the rings go from the edge inward in the same order that GetClientRect
    // counts them.
    if (outer != BevelNone) DrawBevelRings(canvas, sides, outer, bevelWidth, highlight, shadow, r);
    if (borderWidth != 0) DrawRings(canvas, sides, borderWidth, face, face, r);
    if (inner != BevelNone) DrawBevelRings(canvas, sides, inner, bevelWidth, highlight, shadow, r);
}

void XCustomBevel::Create(XClass* owner) {
    XCustomControl::Create(owner);
    // By default the outer bevel is raised and the inner one lowered, each 1 pixel wide, with a
    // 1-pixel border between them.
    BevelSides = AllSides;
    BevelInner = BevelLowered;
    BevelOuter = BevelRaised;
    BevelWidth = 1;
    BorderWidth = 1;
}

void XCustomBevel::SetBevelInner(std::uint8_t value) {
    if (value == BevelInner) return;
    BevelInner = value;
    // The client rectangle depends on this value, so the internals are placed again.
    RequestArrange();
    Invalidate();
}

void XCustomBevel::SetBevelOuter(std::uint8_t value) {
    if (value == BevelOuter) return;
    BevelOuter = value;
    RequestArrange();
    Invalidate();
}

void XCustomBevel::SetBevelWidth(std::int32_t value) {
    if (value == BevelWidth) return;
    BevelWidth = value;
    RequestArrange();
    Invalidate();
}

void XCustomBevel::SetBorderWidth(std::int32_t value) {
    if (value == BorderWidth) return;
    BorderWidth = value;
    RequestArrange();
    Invalidate();
}

Rect XCustomBevel::GetClientRect() {
    Rect r = MakeRect(0, 0, Width(), Height());
    // A bevel set to none adds nothing. With the defaults, d = 1 + 1 + 1 = 3, so a 40 by 40
    // control has a client area of 3,3,37,37.
    const std::int32_t d = (BevelOuter != BevelNone ? BevelWidth : 0) + BorderWidth +
                           (BevelInner != BevelNone ? BevelWidth : 0);
    if (BevelSides & SideLeft) r.Left += d;
    if (BevelSides & SideTop) r.Top += d;
    if (BevelSides & SideRight) r.Right -= d;
    if (BevelSides & SideBottom) r.Bottom -= d;
    return r;
}

// At this level a frame change only needs a repaint.
void XCustomBevel::ArrangeInternals() { Invalidate(); }

void XCustomBevel::DrawControl(XCanvas* canvas, const Rect& r) {
    const ColorValue highlight = BlendColors(Color, kWhite);
    const ColorValue shadow = BlendColors(Color, kBlack);
    Rect inside = r;
    DrawBevel(canvas, BevelSides, BevelInner, BevelOuter, BevelWidth, BorderWidth, Color, highlight, shadow, inside);
    // The interior left by the frame is painted and taken out of the clip; the base call then
    // excludes all of r.
    FillBackground(canvas->DeviceContext, inside);
    ExcludeRect(canvas->DeviceContext, inside);
    XCustomControl::DrawControl(canvas, r);
}

}  // namespace ui
