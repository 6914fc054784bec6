/*
 * Shows progress by drawing the label twice under different clips: first the filled left part in
 * the bar colours, then the rest in the ordinary colours. The Painting flag makes nested calls
 * during this fall through to plain label drawing. SetPosition clamps to Minimum..Maximum and
 * repaints only on a change.
 */
#include "ui/controls/XGauge.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UniqueHandles.h"
#include "ui/paint/XCanvas.h"
#include "ui/paint/XFont.h"

namespace ui {

namespace {
constexpr std::int32_t kDefaultGaugeWidth = 64;
}

void XGauge::Create(XClass* owner) {
    XLabel::Create(owner);
    BarColor = ColorActiveCaption;
    BarTextColor = ColorCaptionText;
    Minimum = 0;
    Maximum = 100;
    Position = 0;
    Alignment = TextCentered;
    VerticalAlignment = TextMiddle;
    AutoSize = false;
    SetWidth(kDefaultGaugeWidth);
}

void XGauge::SetPosition(std::int32_t value) {
    if (value < Minimum) value = Minimum;
    if (value > Maximum) value = Maximum;
    if (value == Position) return;
    Position = value;
    Invalidate();
}

void XGauge::DrawControl(XCanvas* canvas, const Rect& r) {
    if (Painting) {
        XLabel::DrawControl(canvas, r);
        return;
    }
    Painting = true;
    const os::Hdc dc = canvas->DeviceContext;
    const Rect b = GetRectInWindow();
    const std::int64_t range = static_cast<std::int64_t>(Maximum) - Minimum;
    // The product is computed in 64 bits so that two 32-bit values cannot overflow. For example,
    // width 64, position 25 and range 100 give 16 filled pixels.
    const auto fill = static_cast<std::int32_t>(static_cast<std::int64_t>(Width()) * Position / range);
    const os::UniqueRgn filled = os::MakeRectRgn(b.Left, b.Top, b.Right, b.Bottom);
    const os::UniqueRgn unfilled = os::MakeRectRgn(b.Left + fill, b.Top, b.Right, b.Bottom);

    const ColorValue savedColor = Color;
    const ColorValue savedTextColor = Font->Color;
    Color = BarColor;  // directly: nothing else may happen while painting
    Font->SetColor(BarTextColor);

    // filled becomes the whole rectangle minus the unfilled part, that is the left fill pixels.
    os::CombineRgn(filled.Get(), filled.Get(), unfilled.Get(), os::RGN_DIFF);
    // When a paint region exists, both parts are narrowed to it.
    if (os::Hrgn paint = GetPaintRegion()) {
        os::CombineRgn(unfilled.Get(), unfilled.Get(), paint, os::RGN_AND);
        os::CombineRgn(filled.Get(), filled.Get(), paint, os::RGN_AND);
    }
    // The filled part first, in the bar colours, with the rest kept out...
    ExcludeRegion(dc, unfilled.Get());
    XLabel::DrawControl(canvas, r);
    // The unfilled part is let back in before the second pass.
    IncludeRegion(dc, unfilled.Get());
    SetColor(savedColor);
    Font->SetColor(savedTextColor);
    // ...then the rest in the ordinary colours, with the filled part kept out.
    ExcludeRegion(dc, filled.Get());
    XLabel::DrawControl(canvas, r);
    // After both passes, both parts are out of the clip.
    ExcludeRegion(dc, unfilled.Get());
    Painting = false;
}

}  // namespace ui
