#pragma once
// XLabel: one line of text on a coloured background (ColorNone: transparent), placed
// left, centred or right and top, centred or bottom, sized to its text while AutoSize
// is on. Also the built-in caption of panels, buttons and check boxes.
#include <cstdint>
#include <string>

#include "ui/controls/XCustomControl.h"

namespace ui {

class XFont;

// Where a label puts its text across (Alignment) and down (VerticalAlignment).
inline constexpr std::uint8_t TextLeft = 0;
inline constexpr std::uint8_t TextCentered = 1;
inline constexpr std::uint8_t TextRight = 2;
inline constexpr std::uint8_t TextTop = 0;
inline constexpr std::uint8_t TextMiddle = 1;
inline constexpr std::uint8_t TextBottom = 2;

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
    std::uint8_t Alignment = TextLeft;         // TextLeft, TextCentered or TextRight
    std::uint8_t VerticalAlignment = TextTop;  // TextTop, TextMiddle or TextBottom
};

// A label owned by owner with the text.
XLabel* NewLabel(XClass* owner, const std::string& text);

// The size of the text in the font, measured on a canvas of its own.
Size MeasureText(XFont* font, const std::string& text);

}  // namespace ui
