#include "ui/controls/XCustomButton.h"

#include "platform/window/Keys.h"
#include "ui/controls/XLabel.h"
#include "ui/paint/DefaultFont.h"

namespace ui {

namespace {
constexpr std::int32_t kCaptionMargin = 6;   // around the caption, both ways
constexpr std::int32_t kFocusInset = 3;      // the focus frame lies this far inside
constexpr std::int32_t kEmptyCaptionWidth = 64;
}  // namespace

std::int32_t ButtonTextHeight() { return DefaultFont.FontHeight != 0 ? DefaultFont.FontHeight : 18; }

void XCustomButton::Create(XClass* owner) {
    XCustomBevel::Create(owner);
    ShowFocus = true;
    SetBevelInner(BevelNone);
    SetBorderWidth(0);
}

void XCustomButton::SetDefaultSize() { SetHeight(ButtonTextHeight() + kCaptionMargin); }

Rect XCustomButton::GetFocusRect() {
    const Rect r = GetRectInWindow();
    return MakeRect(r.Left + kFocusInset, r.Top + kFocusInset, r.Right - kFocusInset, r.Bottom - kFocusInset);
}

void XCustomButton::SetDown(bool down) {
    if (down == Down) return;
    Down = down;
    if (down) {
        SetBorderWidth(0);
        SetBevelOuter(BevelLowered);
    } else {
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
    if (!alive.Alive() || button != ButtonLeft) return;
    CaptureMouse();
    SetDown(true);
}

void XCustomButton::MouseUp(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) {
    SetDown(false);
    XControl::MouseUp(button, shift, x, y);
}

void XCustomButton::KeyDown(std::uint16_t& key, std::uint8_t) {
    if (key != os::VK_RETURN && key != os::VK_SPACE) return;
    PressKey = key;
    const bool press = !Down;
    key = 0;
    if (press) SetDown(true);
}

void XCustomButton::KeyUp(std::uint16_t& key, std::uint8_t) {
    if (key != PressKey) return;
    key = 0;
    SetDown(false);
}

// ---- XButton ------------------------------------------------------------------------

void XButton::Create(XClass* owner) {
    XCustomButton::Create(owner);
    BeginInternals();
    CaptionLabel = NewLabel(this, "");
    CaptionLabel->SetAutoSize(false);
    CaptionLabel->SetAlignment(1);
    CaptionLabel->SetVerticalAlignment(1);
    CaptionLabel->OnLayoutChange = NotifyEvent::Bind<&XButton::CaptionLayoutChanged>(this);
    AutoSize = true;
    EndInternals();
}

void XButton::ArrangeInternals() {
    if (CaptionLabel == nullptr) return;
    const Rect c = GetClientRect();
    CaptionLabel->SetBounds(MakeRect(c.Left + 1, c.Top + 1, c.Right - 1, c.Bottom - 1));
}

std::string XButton::GetCaption() { return CaptionLabel != nullptr ? CaptionLabel->Text : std::string(); }

void XButton::SetCaption(const std::string& text) {
    if (text == GetCaption()) return;
    CaptionLabel->SetText(text);
    Invalidate();
    if (AutoSize) AdjustSize();
}

XFont* XButton::CaptionFont() { return CaptionLabel->Font; }

Size XButton::GetPreferredSize() {
    const Size p = CaptionLabel->GetPreferredSize();
    return Size{p.Width + kCaptionMargin, p.Height + kCaptionMargin};
}

void XButton::AdjustSize() {
    if (!AutoSize) return;
    std::int32_t w = kEmptyCaptionWidth;
    std::int32_t h = DefaultFont.FontHeight > 0 ? DefaultFont.FontHeight + kCaptionMargin : 20;
    if (!GetCaption().empty()) {
        const Size p = GetPreferredSize();
        w = p.Width;
        h = p.Height;
    }
    if (w == Width() && h == Height()) return;
    SetWidth(w);
    SetHeight(h);
    if (OnLayoutChange) OnLayoutChange(this);
}

}  // namespace ui
