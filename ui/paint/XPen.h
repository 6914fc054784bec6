#pragma once
// XPen: line width, style, colour and the raster operation lines are drawn with.
#include <cstdint>

#include "ui/paint/XGraphicObject.h"

namespace ui {

// PenStyle values.
inline constexpr std::uint8_t PenSolid = 0;
inline constexpr std::uint8_t PenDash = 1;
inline constexpr std::uint8_t PenDot = 2;
inline constexpr std::uint8_t PenDashDot = 3;
inline constexpr std::uint8_t PenDashDotDot = 4;
inline constexpr std::uint8_t PenClear = 5;
inline constexpr std::uint8_t PenInsideFrame = 6;

// PenMode values 0..15 name the sixteen raster operations (see PenModeRasterOp);
// the one every control uses is plain copy.
inline constexpr std::uint8_t PenModeCopy = 4;

// The platform pen style of a PenStyle value; PS_SOLID for a value outside 0..6.
unsigned PenStylePlatform(std::uint8_t style);
// The platform raster operation (R2_...) of a PenMode value; R2_COPYPEN for a value
// outside 0..15.
int PenModeRasterOp(std::uint8_t mode);

class XPen : public XGraphicObject {
public:
    XPen() = default;

    os::Hgdi GetObjectHandle() override;
    bool Assign(XGraphicObject* source) override;

    void SetPenStyle(std::uint8_t style);
    void SetPenMode(std::uint8_t mode);

    std::int32_t PenWidth = 0;
    std::uint8_t PenStyle = PenSolid;
    std::uint8_t PenMode = PenModeCopy;
};

}  // namespace ui
