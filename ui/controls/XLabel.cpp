#include "ui/controls/XLabel.h"

#include "platform/gdi/Gdi.h"
#include "ui/paint/XBrush.h"
#include "ui/paint/XCanvas.h"
#include "ui/paint/XFont.h"

namespace ui {

namespace {
constexpr std::int32_t kDefaultLabelHeight = 16;
}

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
    AutoSize = true;
    Font = new XFont();
    Font->OnChange = NotifyEvent::Bind<&XLabel::FontChanged>(this);
}

void XLabel::Destroy() {
    delete Font;
    Font = nullptr;
    XCustomControl::Destroy();
}

void XLabel::SetDefaultSize() { SetHeight(kDefaultLabelHeight); }

void XLabel::SetText(const std::string& text) {
    if (text == Text) return;
    Text = text;
    if (AutoSize) AdjustSize();
    Invalidate();
}

void XLabel::SetAutoSize(bool autoSize) {
    if (autoSize == AutoSize) return;
    AutoSize = autoSize;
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
    if (FindForm() == nullptr) return;
    Rect b = GetBounds();
    const Size p = GetPreferredSize();
    b.Right = b.Left + p.Width;
    b.Bottom = b.Top + p.Height;
    SetBounds(b);
}

Size XLabel::GetPreferredSize() {
    XCanvas canvas;
    canvas.Font->Assign(Font);
    const std::int32_t lineHeight = canvas.TextHeight("Ap");
    const Size e = canvas.TextExtent(Text);
    return Size{e.Width, Max(lineHeight, e.Height)};
}

void XLabel::DrawControl(XCanvas* canvas, const Rect& r) {
    const os::Hdc dc = canvas->DeviceContext;
    XFont savedFont;
    savedFont.Assign(canvas->Font);
    canvas->Font->Assign(Font);

    os::Hrgn area = os::CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
    Size e = canvas->TextExtent(Text);
    const std::int32_t w = r.Right - r.Left;
    const std::int32_t h = r.Bottom - r.Top;
    if (e.Width > w) e.Width = w;
    if (e.Height > h) e.Height = h;
    std::int32_t x = r.Left;
    std::int32_t y = r.Top;
    if (Alignment == 1) x = r.Left + (w - e.Width) / 2;
    else if (Alignment == 2) x = r.Right - e.Width;
    if (VerticalAlignment == 1) y = r.Top + (h - e.Height) / 2;
    else if (VerticalAlignment == 2) y = r.Bottom - e.Height;
    const Rect textRect = MakeRect(x, y, x + e.Width, y + e.Height);
    os::Hrgn textRegion = os::CreateRectRgn(textRect.Left, textRect.Top, textRect.Right, textRect.Bottom);

    XBrush savedBrush;
    savedBrush.Assign(canvas->Brush);
    canvas->Brush->SetColor(Color);
    canvas->Brush->SetBrushStyle(Color == ColorNone ? BrushClear : BrushSolid);
    canvas->Brush->SetPatternBitmap(os::Hgdi{});

    if (Color == ColorNone) {
        // Controls paint front to back, so nothing is painted under a control after
        // it: a transparent label lays down its owner's face itself, then its glyphs.
        ColorValue under = ColorButtonFace;
        for (XClass* o = Owner; o != nullptr; o = o->Owner) {
            auto* visual = dynamic_cast<XVisual*>(o);
            if (visual != nullptr && visual->Color != ColorNone) {
                under = visual->Color;
                break;
            }
        }
        os::Hgdi brush = os::CreateSolidBrush(ResolveColor(under));
        const os::RECT all = ToRECT(r);
        os::FillRect(dc, &all, brush);
        os::DeleteObject(brush);
    }
    // The text rectangle opaquely in one call, the rest with a fill clipped around
    // it: every pixel of r is painted once, without flicker between the two.
    canvas->WriteTextInRect(textRect, x, y, Text);
    if (Color != ColorNone && os::CombineRgn(area, area, textRegion, os::RGN_DIFF) != os::NULLREGION) {
        const int hadClip = os::GetClipRgn(dc, textRegion);
        os::ExtSelectClipRgn(dc, area, os::RGN_AND);
        FillBackground(dc, r);
        os::SelectClipRgn(dc, hadClip == 1 ? textRegion : os::Hrgn{});
    }

    canvas->Brush->Assign(&savedBrush);
    canvas->Font->Assign(&savedFont);
    os::DeleteObject(area);
    os::DeleteObject(textRegion);
    XCustomControl::DrawControl(canvas, r);
}

}  // namespace ui
