#include "ui/controls/XPanel.h"

#include "ui/controls/XBevel.h"
#include "ui/controls/XLabel.h"

namespace ui {

void XPanel::Create(XClass* owner) {
    XBevel::Create(owner);
    BeginInternals();
    SetBevelInner(BevelNone);
    SetBorderWidth(0);
    CaptionLabel = NewLabel(this, "");
    CaptionLabel->OnLayoutChange = NotifyEvent::Bind<&XPanel::CaptionLayoutChanged>(this);
    EndInternals();
}

std::string XPanel::GetCaption() { return CaptionLabel != nullptr ? CaptionLabel->Text : std::string(); }

void XPanel::SetCaption(const std::string& text) {
    if (text == GetCaption()) return;
    CaptionLabel->SetText(text);
    ArrangeInternals();
}

void XPanel::ArrangeInternals() {
    if (CaptionLabel == nullptr || CaptionLabel->Text.empty()) return;
    const Rect c = GetClientRect();
    const Size e = MeasureText(CaptionLabel->Font, CaptionLabel->Text);
    // Vertically: one more pixel of free space before halving, never above the client
    // area. Horizontally: no such limits, so a caption wider than the client area
    // starts left of it by half the excess and is cut at its right edge.
    const std::int32_t top = Max(c.Top, c.Top + ((c.Bottom - c.Top) + 1 - e.Height) / 2);
    const std::int32_t bottom = Min(c.Bottom, top + e.Height);
    const std::int32_t left = c.Left + ((c.Right - c.Left) - e.Width) / 2;
    const std::int32_t right = Min(c.Right, left + e.Width);
    CaptionLabel->SetBounds(MakeRect(left, top, right, bottom));
}

Size XPanel::GetPreferredSize() {
    const Size p = XBevel::GetPreferredSize();
    const Size l = CaptionLabel->GetPreferredSize();
    const Rect c = GetClientRect();
    return Size{Max(p.Width, Width() - (c.Right - c.Left) + l.Width),
                Max(p.Height, Height() - (c.Bottom - c.Top) + l.Height)};
}

}  // namespace ui
