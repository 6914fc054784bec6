#pragma once
// XButton: a push button with a centred caption, sizing itself to the caption.
#include <string>

#include "ui/controls/XCustomButton.h"

namespace ui {

class XFont;
class XLabel;

class XButton : public XCustomButton {
public:
    void Create(XClass* owner) override;
    void ArrangeInternals() override;
    Size GetPreferredSize() override;

    std::string GetCaption();
    void SetCaption(const std::string& text);
    XFont* CaptionFont();
    void AdjustSize();

    XLabel* CaptionLabel = nullptr;  // built-in part
    bool AutoSize = false;

private:
    void CaptionLayoutChanged(XObject*) { AdjustSize(); }
};

}  // namespace ui
