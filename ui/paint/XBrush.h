#pragma once
// XBrush: the fill of rectangles and the background of text: a colour with a style
// (solid, clear, one of six hatches) or a pattern bitmap.
//
// Ownership: a bitmap given with SetPatternBitmap belongs to the brush, which deletes
// it (DeleteObject) in its destructor. A bitmap that arrives through Assign stays the
// source's: two brushes never both delete one bitmap.
#include <cstdint>

#include "ui/paint/XGraphicObject.h"

namespace ui {

// BrushStyle values; 2 to 7 are the hatches (horizontal, vertical, "\" diagonal,
// "/" diagonal, cross, diagonal cross).
inline constexpr std::uint8_t BrushSolid = 0;
inline constexpr std::uint8_t BrushClear = 1;
inline constexpr std::uint8_t BrushHorizontal = 2;
inline constexpr std::uint8_t BrushVertical = 3;
inline constexpr std::uint8_t BrushFDiagonal = 4;
inline constexpr std::uint8_t BrushBDiagonal = 5;
inline constexpr std::uint8_t BrushCross = 6;
inline constexpr std::uint8_t BrushDiagCross = 7;

class XBrush : public XGraphicObject {
public:
    XBrush();
    ~XBrush() override;

    os::Hgdi GetObjectHandle() override;
    bool Assign(XGraphicObject* source) override;

    void SetBrushStyle(std::uint8_t style);
    // Takes the bitmap over; the previous one is not deleted (its caller may still
    // use it).
    void SetPatternBitmap(os::Hgdi bitmap);

    os::Hgdi PatternBitmap;
    std::uint8_t BrushStyle = BrushSolid;
    // PatternBitmap is the brush's own and is deleted with it.
    bool OwnsPatternBitmap = false;
};

}  // namespace ui
