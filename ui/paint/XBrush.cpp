/*
 * Builds the platform brush from the brush's attributes on first request and tracks whether the
 * pattern bitmap belongs to the brush. GetObjectHandle builds the brush from Color, PatternBitmap
 * and BrushStyle. The setters and Assign change attributes through Changed, which drops the built
 * brush so that the next request rebuilds it.
 */
#include "ui/paint/XBrush.h"

#include "platform/gdi/Gdi.h"

namespace ui {

XBrush::XBrush() { Color = ColorButtonFace; }

XBrush::~XBrush() {
    // The bitmap goes first; the base then deletes the brush made from it.
    if (PatternBitmap && OwnsPatternBitmap) os::DeleteObject(PatternBitmap);
}

os::Hgdi XBrush::GetObjectHandle() {
    if (!ObjectHandle) {
        os::LOGBRUSH desc;
        desc.color = ResolveColor(Color);
        // A pattern bitmap takes precedence over any BrushStyle.
        if (PatternBitmap) {
            desc.style = os::BS_PATTERN;
            desc.hatch = PatternBitmap.value;
        } else if (BrushStyle == BrushSolid) {
            desc.style = os::BS_SOLID;
        } else if (BrushStyle == BrushClear) {
            desc.style = os::BS_NULL;
        } else {
            // Styles 2..7 give hatches 0..5; anything beyond is refused by the platform.
            desc.style = os::BS_HATCHED;
            // The mask drops the top bit first, so 0x86 also gives hatch 4, the same as
            // BrushCross.
            desc.hatch = static_cast<std::uintptr_t>((BrushStyle & 0x7F) - 2);
        }
        ObjectHandle = os::CreateBrushIndirect(&desc);
    }
    return ObjectHandle;
}

bool XBrush::Assign(XGraphicObject* source) {
    auto* brush = dynamic_cast<XBrush*>(source);
    if (brush == nullptr) return false;
    if (ObjectHandle) {
        if (ObjectHandle == brush->ObjectHandle) return false;
        Changed();
    }
    if (PatternBitmap == brush->PatternBitmap && Color == brush->Color && BrushStyle == brush->BrushStyle) {
        return false;
    }
    // The base copies Color and calls Changed, which discards this brush's platform object before
    // the other fields are copied.
    XGraphicObject::Assign(source);
    if (PatternBitmap != brush->PatternBitmap) {
        PatternBitmap = brush->PatternBitmap;
        // An assigned bitmap remains the source's, so this brush will not delete it.
        OwnsPatternBitmap = false;
    }
    BrushStyle = brush->BrushStyle;
    return true;
}

void XBrush::SetBrushStyle(std::uint8_t style) {
    if (BrushStyle == style) return;
    BrushStyle = style;
    Changed();
}

void XBrush::SetPatternBitmap(os::Hgdi bitmap) {
    if (PatternBitmap == bitmap) return;
    PatternBitmap = bitmap;
    OwnsPatternBitmap = true;
    Changed();
}

}  // namespace ui
