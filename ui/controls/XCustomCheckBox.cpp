/*
 * Manages a check box's box and caption: the box sits at the left and the caption label to its
 * right, separated by Gap. The mouse, Enter and Space all go through Toggle, which does nothing on
 * a disabled control. SetChecked raises OnCheckedChange only on a real change. ArrangeInternals
 * and AdjustSize call each other, and the loop ends once the fitted size equals the current one.
 */
#include "ui/controls/XCustomCheckBox.h"

#include "platform/gdi/Gdi.h"
#include "platform/window/Keys.h"
#include "ui/controls/XLabel.h"
#include "ui/core/XForm.h"
#include "ui/paint/XBrush.h"
#include "ui/paint/XCanvas.h"

namespace ui {

namespace {
constexpr std::int32_t kDefaultBoxSize = 12;
constexpr std::int32_t kBoxLeft = 3;
constexpr std::int32_t kFrameMargin = 6;
}  // namespace

void XCustomCheckBox::Create(XClass* owner) {
    BoxSize = kDefaultBoxSize;  // first of all: the default size depends on it
    XBevel::Create(owner);
    BeginInternals();
    BoxColor = ColorWindow;
    CheckColor = ColorWindowText;
    GrayWhenDisabled = true;
    SetBevelInner(BevelNone);
    SetBevelOuter(BevelNone);
    SetBorderWidth(0);
    SetBevelWidth(2);
    ShowFocus = true;
    AutoSize = true;
    CaptionLabel = NewLabel(this, "");
    CaptionLabel->OnLayoutChange = NotifyEvent::Bind<&XCustomCheckBox::CaptionLayoutChanged>(this);
    EndInternals();
    // ArrangeInternals returns early while InternalCount is 0, so the layout runs here, once the
    // label exists.
    ArrangeInternals();
}

void XCustomCheckBox::SetDefaultSize() {
    SetWidth(BoxSize);
    SetHeight(BoxSize);
}

std::int32_t XCustomCheckBox::Gap() {
    XForm* form = FindForm();
    return form != nullptr ? form->Spacing : 4;
}

void XCustomCheckBox::SetCaption(const std::string& text) {
    CaptionLabel->SetText(text);
    AdjustSize();
}

void XCustomCheckBox::SetChecked(bool checked) {
    if (checked == Checked) return;
    Checked = checked;
    Invalidate();
    if (OnCheckedChange) OnCheckedChange(this);
}

void XCustomCheckBox::Toggle() {
    if (GetEnabled()) SetChecked(!Checked);
}

void XCustomCheckBox::SetEnabled(bool enabled) {
    if (enabled == GetEnabled()) return;
    XBevel::SetEnabled(enabled);
    // Repaint both ways, so that the inside turns grey and back at once.
    if (GrayWhenDisabled) Invalidate();
}

void XCustomCheckBox::MouseDown(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) {
    ZWatch alive(this);
    XBevel::MouseDown(button, shift, x, y);
    // Toggles on the press, unless the base handler destroyed the control.
    if (alive.Alive() && button == ButtonLeft) Toggle();
}

void XCustomCheckBox::KeyDown(std::uint16_t& key, std::uint8_t) {
    if (key == os::VK_RETURN) {
        key = 0;
        Toggle();
    } else if (key == os::VK_SPACE) {
        key = 0;
        ZWatch alive(this);
        Toggle();
        if (!alive.Alive()) return;
        if (XForm* form = FindForm()) form->MoveFocus(FocusNext);
    }
}

void XCustomCheckBox::ArrangeInternals() {
    if (InternalCount == 0) return;
    const std::int32_t g = Gap();
    // The box is 3 pixels from the left and centred vertically: a height of 20 with a 12-pixel box
    // puts it at Y = 4.
    BoxPosition = MakePoint(kBoxLeft, (Height() - BoxSize) / 2);
    CaptionLabel->MoveTo(MakePoint(kBoxLeft + BoxSize + g, (Height() - CaptionLabel->Height()) / 2));
    // The label stretches to the right edge.
    CaptionLabel->SetWidth(Width() - CaptionLabel->Left());
    AdjustSize();
}

Size XCustomCheckBox::Fitted() {
    const std::int32_t g = Gap();
    const Size e = MeasureText(CaptionLabel->Font, CaptionLabel->Text);
    // Example: 50 by 14 text, gap 4 and box 12 give w = 50 + 4 + 12 + 6 = 72 and h = 14 + 6 = 20,
    // which is above the minimum of 12 + 4 = 16.
    const std::int32_t w = e.Width + g + BoxSize + kFrameMargin;
    std::int32_t h = e.Height + kFrameMargin;
    if (h < BoxSize + g) h = BoxSize + g;
    return Size{w, h};
}

Size XCustomCheckBox::GetPreferredSize() { return Fitted(); }

void XCustomCheckBox::AdjustSize() {
    // Client alignment is never resized; left or right alignment keeps the height, and top or
    // bottom alignment keeps the width.
    if (!AutoSize || Align == AlignClient || CaptionLabel == nullptr) return;
    Size s = Fitted();
    if (Align == AlignLeft || Align == AlignRight) s.Height = Height();
    if (Align == AlignTop || Align == AlignBottom) s.Width = Width();
    if (s.Width == Width() && s.Height == Height()) return;
    // The top-left corner stays; only the size changes.
    SetBounds(MakeRect(Left(), Top(), Left() + s.Width, Top() + s.Height));
    ArrangeInternals();
}

}  // namespace ui
