#pragma once
// XCustomBevel: a control with a three-dimensional frame of up to three rings, drawn
// with one-pixel lines: an outer bevel, a flat border in the face colour and an inner
// bevel, each raised or lowered. The frame's colours come from the control's own
// Color, so the frame always matches its face; the frame also fixes the client
// rectangle in which user children lie.
#include <cstdint>

#include "ui/controls/XCustomControl.h"

namespace ui {

inline constexpr std::uint8_t BevelNone = 0;
inline constexpr std::uint8_t BevelRaised = 1;
inline constexpr std::uint8_t BevelLowered = 2;

inline constexpr std::uint8_t SideLeft = 0x01;
inline constexpr std::uint8_t SideTop = 0x02;
inline constexpr std::uint8_t SideRight = 0x04;
inline constexpr std::uint8_t SideBottom = 0x08;
inline constexpr std::uint8_t AllSides = 0x0F;

class XCustomBevel : public XCustomControl {
public:
    void Create(XClass* owner) override;
    Rect GetClientRect() override;
    void ArrangeInternals() override;
    void DrawControl(XCanvas* canvas, const Rect& r) override;

    void SetBevelInner(std::uint8_t value);
    void SetBevelOuter(std::uint8_t value);
    void SetBevelWidth(std::int32_t value);
    void SetBorderWidth(std::int32_t value);

    std::uint8_t BevelSides = AllSides;
    std::uint8_t BevelInner = BevelLowered;
    std::uint8_t BevelOuter = BevelRaised;
    std::int32_t BevelWidth = 1;
    std::int32_t BorderWidth = 1;
};

// Draws the frame inside r and shrinks r to what the frame leaves.
void DrawBevel(XCanvas* canvas, std::uint8_t sides, std::uint8_t inner, std::uint8_t outer, std::int32_t bevelWidth,
               std::int32_t borderWidth, ColorValue face, ColorValue highlight, ColorValue shadow, Rect& r);

}  // namespace ui
