#pragma once
// XLabel: one line of text on a coloured background (ColorNone: transparent), placed
// left, centred or right and top, centred or bottom, sized to its text while AutoSize
// is on. Also the built-in caption of panels, buttons and check boxes.
#include <cstdint>
#include <string>

#include "ui/controls/XCustomControl.h"

namespace ui {

class XFont;

class XLabel : public XCustomControl {
public:
    void Create(XClass* owner) override;
    void Destroy() override;

    void SetDefaultSize() override;
    Size GetPreferredSize() override;
    void DrawControl(XCanvas* canvas, const Rect& r) override;

    virtual void AdjustSize();
    virtual void FontChanged(XObject* sender);

    void SetText(const std::string& text);
    void SetAutoSize(bool autoSize);
    void SetAlignment(std::uint8_t alignment);
    void SetVerticalAlignment(std::uint8_t alignment);

    bool AutoSize = false;
    std::string Text;
    XFont* Font = nullptr;  // owned
    std::uint8_t Alignment = 0;          // 0 left, 1 centred, 2 right
    std::uint8_t VerticalAlignment = 0;  // 0 top, 1 centred, 2 bottom
};

// A label owned by owner with the text.
XLabel* NewLabel(XClass* owner, const std::string& text);

// The size of the text in the font, measured on a canvas of its own.
Size MeasureText(XFont* font, const std::string& text);

}  // namespace ui
