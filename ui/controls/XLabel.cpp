/*
 * Implements the label: creation with an owned font whose changes resize and repaint it, setters
 * that skip unchanged values, sizing to the measured text while AutoSize is on, and painting.
 * DrawControl places the text by the two alignments and lays down the owner's face for a
 * transparent label. It then writes the text, and for an opaque label fills the rest of the
 * rectangle around it.
 */
#include "ui/controls/XLabel.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UniqueHandles.h"
#include "ui/paint/SavedCanvasState.h"
#include "ui/paint/ScopedClip.h"
#include "ui/paint/XBrush.h"
#include "ui/paint/XCanvas.h"
#include "ui/paint/XFont.h"

namespace ui {

namespace {
constexpr std::int32_t kDefaultLabelHeight = 16;
}

// Measures on a fresh canvas, so no control's canvas state is touched.
Size MeasureText(XFont* font, const std::string& text) {
    XCanvas canvas;
    canvas.Font->Assign(font);
    return canvas.TextExtent(text);
}

XLabel* NewLabel(XClass* owner, const std::string& text) {
    auto* label = New<XLabel>(owner);
    label->SetText(text);
    return label;
}

void XLabel::Create(XClass* owner) {
    XCustomControl::Create(owner);
    // Set after the base Create, so a new label follows its text unless AutoSize is turned off.
    AutoSize = true;
    Font = new XFont();
    // Font changes reach FontChanged, which resizes, tells the owner through OnLayoutChange (a
    // panel recentres its caption) and repaints.
    Font->OnChange = NotifyEvent::Bind<&XLabel::FontChanged>(this);
}

void XLabel::Destroy() {
    delete Font;
    Font = nullptr;
    XCustomControl::Destroy();
}

void XLabel::SetDefaultSize() { SetHeight(kDefaultLabelHeight); }

void XLabel::SetText(const std::string& text) {
    // Equal text returns early, with no resize and no repaint.
    if (text == Text) return;
    Text = text;
    if (AutoSize) AdjustSize();
    Invalidate();
}

void XLabel::SetAutoSize(bool autoSize) {
    if (autoSize == AutoSize) return;
    AutoSize = autoSize;
    // Switching off keeps the current size; only switching on resizes.
    if (autoSize) AdjustSize();
}

void XLabel::SetAlignment(std::uint8_t alignment) {
    if (alignment == Alignment) return;
    Alignment = alignment;
    Invalidate();
}

void XLabel::SetVerticalAlignment(std::uint8_t alignment) {
    if (alignment == VerticalAlignment) return;
    VerticalAlignment = alignment;
    Invalidate();
}

void XLabel::FontChanged(XObject*) {
    if (AutoSize) AdjustSize();
    if (OnLayoutChange) OnLayoutChange(this);
    Invalidate();
}

void XLabel::AdjustSize() {
    // Does nothing until the label sits on a form.
    if (FindForm() == nullptr) return;
    Rect b = GetBounds();
    const Size p = GetPreferredSize();
    // Left and top stay; e.g. bounds from (5, 5) with a preferred 40 by 13 become (5, 5, 45, 18).
    b.Right = b.Left + p.Width;
    b.Bottom = b.Top + p.Height;
    SetBounds(b);
}

Size XLabel::GetPreferredSize() {
    XCanvas canvas;
    canvas.Font->Assign(Font);
    // The height of a sample line, so empty text still gets a line's height.
    const std::int32_t lineHeight = canvas.TextHeight("Ap");
    const Size e = canvas.TextExtent(Text);
    return Size{e.Width, Max(lineHeight, e.Height)};
}

void XLabel::DrawControl(XCanvas* canvas, const Rect& r) {
    const os::Hdc dc = canvas->DeviceContext;
    SavedCanvasState saved(canvas, SaveBrush | SaveFont);
    canvas->Font->Assign(Font);

    Size e = canvas->TextExtent(Text);
    const std::int32_t w = r.Right - r.Left;
    const std::int32_t h = r.Bottom - r.Top;
    // The extent is cut to r, so alignment never places the text outside it.
    if (e.Width > w) e.Width = w;
    if (e.Height > h) e.Height = h;
    std::int32_t x = r.Left;
    std::int32_t y = r.Top;
    // e.g. w 100 and text 40 wide: centred x is Left + 30, right-aligned x is Right - 40.
    if (Alignment == TextCentered) x = r.Left + (w - e.Width) / 2;
    else if (Alignment == TextRight) x = r.Right - e.Width;
    if (VerticalAlignment == TextMiddle) y = r.Top + (h - e.Height) / 2;
    else if (VerticalAlignment == TextBottom) y = r.Bottom - e.Height;
    const Rect textRect = MakeRect(x, y, x + e.Width, y + e.Height);

    canvas->Brush->SetColor(Color);
    canvas->Brush->SetBrushStyle(Color == ColorNone ? BrushClear : BrushSolid);
    canvas->Brush->SetPatternBitmap(os::Hgdi{});

    if (Color == ColorNone) {
        // Controls paint front to back, so nothing is painted under a control after
        // it: a transparent label lays down its owner's face itself, then its glyphs.
        ColorValue under = ColorButtonFace;
        // Takes the nearest owner that is a visual with a colour; button face when none has one.
        for (XClass* o = Owner; o != nullptr; o = o->Owner) {
            auto* visual = dynamic_cast<XVisual*>(o);
            if (visual != nullptr && visual->Color != ColorNone) {
                under = visual->Color;
                break;
            }
        }
        const os::UniqueGdi brush(os::CreateSolidBrush(ResolveColor(under)));
        const os::RECT all = ToRECT(r);
        os::FillRect(dc, &all, brush.Get());
    }
    // The text rectangle opaquely in one call, the rest with a fill clipped around
    // it: every pixel of r is painted once, without flicker between the two.
    canvas->WriteTextInRect(textRect, x, y, Text);
    if (Color != ColorNone) {
        const os::UniqueRgn rest = os::MakeRectRgn(r.Left, r.Top, r.Right, r.Bottom);
        const os::UniqueRgn text = os::MakeRectRgn(textRect.Left, textRect.Top, textRect.Right, textRect.Bottom);
        if (os::CombineRgn(rest.Get(), rest.Get(), text.Get(), os::RGN_DIFF) != os::NULLREGION) {
            ScopedClip clip(dc);
            clip.Intersect(rest.Get());
            FillBackground(dc, r);
        }
    }
    XCustomControl::DrawControl(canvas, r);
}

}  // namespace ui
