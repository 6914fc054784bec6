/*
 * Maps XPen's style and mode numbers to platform constants and builds the platform pen on demand.
 * Style and width go into the pen object. The mode is not part of it and is applied by the canvas
 * with SetROP2, yet changing it still calls Changed, so the canvas deselects the pen and later
 * applies the mode again.
 */
#include "ui/paint/XPen.h"

#include <array>

#include "platform/gdi/Gdi.h"

namespace ui {

namespace {

constexpr std::array<unsigned, 7> PenStyles = {
    os::PS_SOLID, os::PS_DASH, os::PS_DOT, os::PS_DASHDOT, os::PS_DASHDOTDOT, os::PS_NULL, os::PS_INSIDEFRAME,
};

// Indexed by PenMode. The platform numbers its operations 1..16 in another order,
// so this is a table and not an offset.
constexpr std::array<int, 16> PenModes = {
    os::R2_BLACK,       os::R2_WHITE,     os::R2_NOP,        os::R2_NOT,
    os::R2_COPYPEN,     os::R2_NOTCOPYPEN, os::R2_MERGEPENNOT, os::R2_MASKPENNOT,
    os::R2_MERGENOTPEN, os::R2_MASKNOTPEN, os::R2_MERGEPEN,   os::R2_NOTMERGEPEN,
    os::R2_MASKPEN,     os::R2_NOTMASKPEN, os::R2_XORPEN,     os::R2_NOTXORPEN,
};

}  // namespace

// Example: style 9 falls outside the seven entries and gives PS_SOLID.
unsigned PenStylePlatform(std::uint8_t style) { return style < PenStyles.size() ? PenStyles[style] : os::PS_SOLID; }

// Example: PenModeCopy, 4, picks the fifth entry, R2_COPYPEN.
int PenModeRasterOp(std::uint8_t mode) { return mode < PenModes.size() ? PenModes[mode] : os::R2_COPYPEN; }

os::Hgdi XPen::GetObjectHandle() {
    if (!ObjectHandle) {
        os::LOGPEN desc;
        desc.style = PenStylePlatform(PenStyle);
        // Only the x of the width point is used as the pen width.
        desc.width = os::POINT{PenWidth, 0};
        desc.color = ResolveColor(Color);
        ObjectHandle = os::CreatePenIndirect(&desc);
    }
    return ObjectHandle;
}

bool XPen::Assign(XGraphicObject* source) {
    auto* pen = dynamic_cast<XPen*>(source);
    if (pen == nullptr) return false;
    if (ObjectHandle) {
        // A source holding the same platform object is treated as equal, and nothing is copied.
        if (ObjectHandle == pen->ObjectHandle) return false;
        Changed();
    }
    if (PenWidth == pen->PenWidth && PenStyle == pen->PenStyle && Color == pen->Color && PenMode == pen->PenMode) {
        return false;
    }
    XGraphicObject::Assign(source);
    PenWidth = pen->PenWidth;
    PenStyle = pen->PenStyle;
    PenMode = pen->PenMode;
    return true;
}

void XPen::SetPenStyle(std::uint8_t style) {
    if (PenStyle == style) return;
    PenStyle = style;
    Changed();
}

void XPen::SetPenMode(std::uint8_t mode) {
    if (PenMode == mode) return;
    PenMode = mode;
    Changed();
}

}  // namespace ui
