/*
 * Builds a push button whose caption is an internal label, centred both ways and filling the
 * client area less one pixel on each side. Sizing follows the label: SetCaption and the label's
 * layout-change event both lead to AdjustSize, which sets width and height and then raises
 * OnLayoutChange.
 */
#include "ui/controls/XButton.h"

#include "ui/controls/XLabel.h"
#include "ui/paint/DefaultFont.h"

namespace ui {

namespace {
// The width an auto-sized button takes while its caption is empty.
constexpr std::int32_t kEmptyCaptionWidth = 64;
}  // namespace

void XButton::Create(XClass* owner) {
    XCustomButton::Create(owner);
    BeginInternals();
    CaptionLabel = NewLabel(this, "");
    CaptionLabel->SetAutoSize(false);
    CaptionLabel->SetAlignment(TextCentered);
    CaptionLabel->SetVerticalAlignment(TextMiddle);
    // Changes of the label's text or font re-size the button through this binding.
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
    // Setting the same text again does nothing: no repaint and no resize.
    if (text == GetCaption()) return;
    CaptionLabel->SetText(text);
    Invalidate();
    if (AutoSize) AdjustSize();
}

XFont* XButton::CaptionFont() { return CaptionLabel->Font; }

Size XButton::GetPreferredSize() {
    const Size p = CaptionLabel->GetPreferredSize();
    // The label's preferred size plus the margin both ways; for example, a 50 by 14 label gives a
    // 56 by 20 button.
    return Size{p.Width + kButtonCaptionMargin, p.Height + kButtonCaptionMargin};
}

void XButton::AdjustSize() {
    if (!AutoSize) return;
    std::int32_t w = kEmptyCaptionWidth;
    // With an empty caption the height is the font height plus the margin, or 20 when the font
    // height is 0 or less.
    std::int32_t h = DefaultFont.FontHeight > 0 ? DefaultFont.FontHeight + kButtonCaptionMargin : 20;
    if (!GetCaption().empty()) {
        const Size p = GetPreferredSize();
        w = p.Width;
        h = p.Height;
    }
    // Returning here means OnLayoutChange is raised only when the size really changes.
    if (w == Width() && h == Height()) return;
    SetWidth(w);
    SetHeight(h);
    if (OnLayoutChange) OnLayoutChange(this);
}

}  // namespace ui
