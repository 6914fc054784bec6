/*
 * Draws through one device context and selects the canvas's pen, brush and font only when an
 * operation needs them. Each drawing method names the State bits it requires, and RequireState
 * selects whatever is missing and records it. ObjectChanged, wired to the OnChange of all three
 * objects, pushes stock objects back in and clears the bits, so the next operation selects fresh
 * platform objects. SetDeviceContext moves the canvas between contexts, reading the pen position
 * from the old one and replaying it on the new one. TextExtent uses a temporary memory context
 * when none is attached.
 */
#include "ui/paint/XCanvas.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UniqueHandles.h"
#include "ui/core/ColorValue.h"
#include "ui/paint/XBrush.h"
#include "ui/paint/XCanvasManager.h"
#include "ui/paint/XFont.h"
#include "ui/paint/XPen.h"

namespace ui {

namespace {
// These are the three bits that say a canvas object is currently selected; HandleValid is not
// among them.
constexpr std::uint8_t ObjectBits = PenValid | BrushValid | FontValid;
}  // namespace

XCanvas::XCanvas() {
    // The manager supplies the stock objects that DeselectObjects pushes, so it must exist before
    // any canvas detaches.
    EnsureCanvasManager();
    Pen = new XPen;
    Brush = new XBrush;
    Font = new XFont;
    Pen->OnChange = NotifyEvent::Bind<&XCanvas::ObjectChanged>(this);
    Brush->OnChange = NotifyEvent::Bind<&XCanvas::ObjectChanged>(this);
    Font->OnChange = NotifyEvent::Bind<&XCanvas::ObjectChanged>(this);
}

XCanvas::~XCanvas() {
    // Detaching first takes the objects out of the context, so that they can be deleted.
    SetDeviceContext(os::Hdc{});
    delete Pen;
    delete Brush;
    delete Font;
}

void XCanvas::SetDeviceContext(os::Hdc dc) {
    if (dc == DeviceContext) return;
    if (DeviceContext) {
        // The position must be read while the old context is still attached, because it is
        // replayed onto the next one.
        GetPenPosition();
        DeselectObjects();
        // The stock objects are selected in before the context is deleted, and a borrowed context
        // is left to its lender.
        if (!Borrowed) os::DeleteDC(DeviceContext);
        DeviceContext = os::Hdc{};
        State &= static_cast<std::uint8_t>(~HandleValid);
    }
    if (dc) {
        State |= HandleValid;
        DeviceContext = dc;
        // The new context continues where the old one had reached.
        MovePenTo(PenPosition.X, PenPosition.Y);
    }
}

void XCanvas::RequireState(std::uint8_t required) {
    // Example: with State 0x03 (context and pen) and required 0x0D, needed is 0x0C, so only the
    // font and the brush are selected.
    std::uint8_t needed = required & static_cast<std::uint8_t>(~State);
    if (needed == 0) return;
    // Without a context there is nothing to select into.
    if ((needed & HandleValid) != 0) return;
    if ((needed & FontValid) != 0) {
        os::SelectObject(DeviceContext, Font->GetObjectHandle());
        os::SetTextColor(DeviceContext, ResolveColor(Font->Color));
    }
    if ((needed & PenValid) != 0) {
        os::SelectObject(DeviceContext, Pen->GetObjectHandle());
        os::SetROP2(DeviceContext, PenModeRasterOp(Pen->PenMode));
        // Broken lines draw their gaps with the background settings, which the brush makes.
        if (Pen->PenStyle >= PenDash && Pen->PenStyle <= PenDashDotDot) needed |= BrushValid;
    }
    if ((needed & BrushValid) != 0) {
        os::SelectObject(DeviceContext, Brush->GetObjectHandle());
        const std::uint32_t color = ResolveColor(Brush->Color);
        if (Brush->BrushStyle == BrushSolid) {
            os::SetBkColor(DeviceContext, color);
            os::SetBkMode(DeviceContext, os::OPAQUE);
        } else {
            // Non-solid brushes leave the background unpainted (TRANSPARENT mode), so hatch gaps,
            // dash gaps and text backgrounds show what lies beneath.
            os::SetBkColor(DeviceContext, ~color);
            os::SetBkMode(DeviceContext, os::TRANSPARENT);
        }
    }
    // Recording the bits makes later calls skip the selection until DeselectObjects clears them.
    State |= needed;
}

void XCanvas::DeselectObjects() {
    if (!DeviceContext || (State & ObjectBits) == 0) return;
    os::SelectObject(DeviceContext, StockPen);
    os::SelectObject(DeviceContext, StockBrush);
    os::SelectObject(DeviceContext, StockFont);
    State &= static_cast<std::uint8_t>(~ObjectBits);
}

void XCanvas::ObjectChanged(XObject*) { DeselectObjects(); }

Point XCanvas::GetPenPosition() {
    RequireState(HandleValid);
    if (DeviceContext) {
        os::POINT p;
        if (os::GetCurrentPositionEx(DeviceContext, &p)) PenPosition = Point{p.x, p.y};
    }
    return PenPosition;
}

void XCanvas::MovePenTo(std::int32_t x, std::int32_t y) {
    RequireState(HandleValid);
    os::MoveToEx(DeviceContext, x, y, nullptr);
}

void XCanvas::DrawLineTo(std::int32_t x, std::int32_t y) {
    RequireState(HandleValid | PenValid);
    os::LineTo(DeviceContext, x, y);
}

void XCanvas::FillRectangle(const Rect& r) {
    RequireState(HandleValid | BrushValid);
    const os::RECT rect = ToRECT(r);
    os::FillRect(DeviceContext, &rect, Brush->GetObjectHandle());
}

void XCanvas::FrameRectangle(const Rect& r) {
    const os::RECT rect = ToRECT(r);
    // The handle wrapper deletes this temporary brush when the function returns.
    const os::UniqueGdi brush(os::CreateSolidBrush(ResolveColor(Brush->Color)));
    os::FrameRect(DeviceContext, &rect, brush.Get());
}

void XCanvas::DrawFocusRectangle(const Rect& r) {
    RequireState(HandleValid | BrushValid | FontValid);
    const os::RECT rect = ToRECT(r);
    os::DrawFocusRect(DeviceContext, &rect);
}

void XCanvas::WriteText(std::int32_t x, std::int32_t y, const std::string& text) {
    RequireState(HandleValid | BrushValid | FontValid);
    os::TextOut(DeviceContext, x, y, text.data(), static_cast<int>(text.size()));
    // TextWidth measures on the attached context, so the pen ends at x plus the text's width in
    // the current font.
    MovePenTo(x + TextWidth(text), y);
}

void XCanvas::WriteTextInRect(const Rect& r, std::int32_t x, std::int32_t y, const std::string& text) {
    RequireState(HandleValid | BrushValid | FontValid);
    unsigned options = os::ETO_CLIPPED;
    if (Brush->BrushStyle != BrushClear) options |= os::ETO_OPAQUE;
    const os::RECT rect = ToRECT(r);
    os::ExtTextOut(DeviceContext, x, y, options, &rect, text.data(), static_cast<unsigned>(text.size()), nullptr);
}

Size XCanvas::TextExtent(const std::string& text) {
    Size result;
    // Borrowed is saved so that a detached canvas keeps whatever flag it had before the
    // measurement.
    const bool temporary = !DeviceContext;
    const bool borrowed = Borrowed;
    if (temporary) {
        // The temporary context is the canvas's own even when a paint left Borrowed
        // set on a detached canvas; otherwise detaching would not delete it.
        Borrowed = false;
        SetDeviceContext(os::CreateCompatibleDC(os::Hdc{}));
    }
    RequireState(HandleValid | FontValid);
    os::SIZE size;
    if (os::GetTextExtentPoint32(DeviceContext, text.data(), static_cast<int>(text.size()), &size)) {
        result = Size{size.cx, size.cy};
    }
    if (temporary) {
        // Detaching deselects the font and deletes the temporary context, because Borrowed is
        // false at this point.
        SetDeviceContext(os::Hdc{});
        Borrowed = borrowed;
    }
    return result;
}

std::int32_t XCanvas::TextWidth(const std::string& text) { return TextExtent(text).Width; }

std::int32_t XCanvas::TextHeight(const std::string& text) { return TextExtent(text).Height; }

}  // namespace ui
