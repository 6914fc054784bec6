#pragma once
// XCustomCheckBox: a control with a checked state, a small square box and a caption
// to the right of the box. Toggles with the left mouse button (on the press), Enter
// and Space, and sizes itself to its caption.
#include <cstdint>
#include <string>

#include "ui/controls/XBevel.h"

namespace ui {

class XLabel;

class XCustomCheckBox : public XBevel {
public:
    void Create(XClass* owner) override;
    void SetDefaultSize() override;
    bool CanFocus() override { return true; }
    void SetEnabled(bool enabled) override;
    void MouseDown(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) override;
    void KeyDown(std::uint16_t& key, std::uint8_t shift) override;
    void ArrangeInternals() override;
    Size GetPreferredSize() override;

    virtual void SetChecked(bool checked);
    virtual void Toggle();
    void SetCaption(const std::string& text);
    void AdjustSize();
    // The gap between box and caption: the form's Spacing, 4 without a form.
    std::int32_t Gap();

    bool Checked = false;
    NotifyEvent OnCheckedChange;
    std::int32_t BoxSize = 0;
    Point BoxPosition;
    ColorValue BoxColor = ColorWindow;
    ColorValue CheckColor = ColorWindowText;
    bool GrayWhenDisabled = true;
    bool AutoSize = false;
    XLabel* CaptionLabel = nullptr;  // built-in part

private:
    void CaptionLayoutChanged(XObject*) { AdjustSize(); }
    Size Fitted();
};

}  // namespace ui
