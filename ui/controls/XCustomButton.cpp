/*
 * Builds button press behaviour on a bevel with only a raised outer bevel. The left mouse button
 * (which captures the mouse), Enter and Space press the button. SetDown lowers or raises the outer
 * bevel and raises OnClick on a press. A key press remembers its key, so only that key's release
 * lets the button up.
 */
#include "ui/controls/XCustomButton.h"

#include "platform/window/Keys.h"
#include "ui/paint/DefaultFont.h"

namespace ui {

namespace {
constexpr std::int32_t kFocusInset = 3;  // the focus frame lies this far inside
}  // namespace

// A font height of 0 falls back to 18.
std::int32_t ButtonTextHeight() { return DefaultFont.FontHeight != 0 ? DefaultFont.FontHeight : 18; }

void XCustomButton::Create(XClass* owner) {
    XCustomBevel::Create(owner);
    ShowFocus = true;
    SetBevelInner(BevelNone);
    SetBorderWidth(0);
}

void XCustomButton::SetDefaultSize() { SetHeight(ButtonTextHeight() + kButtonCaptionMargin); }

Rect XCustomButton::GetFocusRect() {
    const Rect r = GetRectInWindow();
    // The frame is inset 3 pixels each way; for example, 0,0,75,24 gives 3,3,72,21.
    return MakeRect(r.Left + kFocusInset, r.Top + kFocusInset, r.Right - kFocusInset, r.Bottom - kFocusInset);
}

void XCustomButton::SetDown(bool down) {
    if (down == Down) return;
    Down = down;
    if (down) {
        SetBorderWidth(0);
        SetBevelOuter(BevelLowered);
    } else {
        // Ends the capture taken on the mouse press.
        ReleaseMouse();
        SetBorderWidth(0);
        SetBevelOuter(BevelRaised);
    }
    // Last: the handler may free the button (and its form).
    if (Down && OnClick) OnClick(this);
}

void XCustomButton::MouseDown(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) {
    ZWatch alive(this);
    XControl::MouseDown(button, shift, x, y);
    // Stops if the base handler destroyed the button, and for any button but the left one.
    if (!alive.Alive() || button != ButtonLeft) return;
    CaptureMouse();
    SetDown(true);
}

void XCustomButton::MouseUp(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) {
    // A release of any mouse button lets the button up.
    SetDown(false);
    XControl::MouseUp(button, shift, x, y);
}

void XCustomButton::KeyDown(std::uint16_t& key, std::uint8_t) {
    if (key != os::VK_RETURN && key != os::VK_SPACE) return;
    PressKey = key;
    // An auto-repeated key while already down is still consumed but does not click again.
    const bool press = !Down;
    key = 0;
    if (press) SetDown(true);
}

void XCustomButton::KeyUp(std::uint16_t& key, std::uint8_t) {
    // Only the key that pressed the button can release it.
    if (key != PressKey) return;
    key = 0;
    SetDown(false);
}

}  // namespace ui
