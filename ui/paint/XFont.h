#pragma once
// XFont: face name, cell height, pitch, style bits and character set of the text a
// canvas writes, and the text colour. A new font copies DefaultFont.
#include <cstdint>
#include <string>

#include "ui/paint/XGraphicObject.h"

namespace ui {

// FontStyle bits.
inline constexpr std::uint8_t FontBold = 0x01;
inline constexpr std::uint8_t FontItalic = 0x02;
inline constexpr std::uint8_t FontUnderline = 0x04;
inline constexpr std::uint8_t FontStrikeOut = 0x08;

// FontPitch values.
inline constexpr std::uint8_t FontPitchDefault = 0;
inline constexpr std::uint8_t FontPitchVariable = 1;
inline constexpr std::uint8_t FontPitchFixed = 2;

// The face name that stands for DefaultFont's face at the moment the platform font
// is made (exactly this spelling).
inline constexpr const char* DefaultFaceName = "Default";

class XFont : public XGraphicObject {
public:
    XFont();

    os::Hgdi GetObjectHandle() override;
    // Sends OnChange once more after copying, so that owners see the new attributes.
    bool Assign(XGraphicObject* source) override;

    std::int32_t FontHeight = 0;
    std::uint8_t FontPitch = FontPitchDefault;
    std::uint8_t FontStyle = 0;
    std::uint8_t CharSet = 0;
    std::string FaceName;
};

}  // namespace ui
