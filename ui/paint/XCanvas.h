#pragma once
// XCanvas: one device context with an owned pen, brush and font. The objects are
// selected into the context only when an operation needs them (State remembers what
// is selected) and pushed out again as soon as one of them changes, so that a stale
// platform object is never deleted while selected. A canvas without a context still
// measures text, on a temporary memory context.
//
// Ownership: the canvas owns Pen, Brush and Font (created in the constructor, deleted
// in the destructor) and its DeviceContext unless Borrowed, which it then deletes
// (DeleteDC) when it lets go of it. Whoever creates a canvas deletes it; a window's
// canvas belongs to the canvas manager.
#include <cstdint>
#include <string>

#include "platform/base/Handles.h"
#include "ui/core/Geometry.h"
#include "ui/core/XObject.h"

namespace ui {

class XPen;
class XBrush;
class XFont;

// State bits.
inline constexpr std::uint8_t HandleValid = 0x01;
inline constexpr std::uint8_t PenValid = 0x02;
inline constexpr std::uint8_t BrushValid = 0x04;
inline constexpr std::uint8_t FontValid = 0x08;

class XCanvas : public XObject {
public:
    XCanvas();
    ~XCanvas() override;

    // Attaches dc, or detaches with 0. The pen position carries over to the new context.
    void SetDeviceContext(os::Hdc dc);
    // Selects what `required` names and is not yet selected: font, then pen, then brush.
    void RequireState(std::uint8_t required);
    void DeselectObjects();
    // OnChange of Pen, Brush and Font.
    void ObjectChanged(XObject* sender);

    Point GetPenPosition();
    void MovePenTo(std::int32_t x, std::int32_t y);
    // From the pen position up to, not including, (x, y).
    void DrawLineTo(std::int32_t x, std::int32_t y);
    void FillRectangle(const Rect& r);
    // A one-pixel frame in the brush's colour, whatever its style; selects nothing.
    void FrameRectangle(const Rect& r);
    void DrawFocusRectangle(const Rect& r);
    // Leaves the pen position after the text.
    void WriteText(std::int32_t x, std::int32_t y, const std::string& text);
    // Clipped to r; r is filled with the background first unless the brush is clear.
    void WriteTextInRect(const Rect& r, std::int32_t x, std::int32_t y, const std::string& text);
    Size TextExtent(const std::string& text);
    std::int32_t TextWidth(const std::string& text);
    std::int32_t TextHeight(const std::string& text);

    os::Hdc DeviceContext;
    Point PenPosition;
    XPen* Pen = nullptr;
    XBrush* Brush = nullptr;
    XFont* Font = nullptr;
    std::uint8_t State = 0;
    bool Borrowed = false;
};

}  // namespace ui
