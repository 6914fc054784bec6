#pragma once
// XCustomButton: a bevelled control pressed with the left mouse button, Enter or
// Space. Pressing lowers the bevel and raises OnClick at once, on the way down;
// releasing raises the bevel again.
#include <cstdint>

#include "ui/controls/XCustomBevel.h"

namespace ui {

class XCustomButton : public XCustomBevel {
public:
    void Create(XClass* owner) override;
    void SetDefaultSize() override;
    bool CanFocus() override { return true; }
    Rect GetFocusRect() override;
    void MouseDown(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) override;
    void MouseUp(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) override;
    void KeyDown(std::uint16_t& key, std::uint8_t shift) override;
    void KeyUp(std::uint16_t& key, std::uint8_t shift) override;

    void SetDown(bool down);

    bool Down = false;
    NotifyEvent OnClick;
    std::uint16_t PressKey = 0;
};

// The cell height buttons are sized for: the default font's, or 18 when it has none.
std::int32_t ButtonTextHeight();
// Room around a button's caption, both ways.
inline constexpr std::int32_t kButtonCaptionMargin = 6;

}  // namespace ui
