#pragma once
// DefaultFont: the process-wide font attributes that every new XFont starts from.
// Changing it affects only fonts made afterwards, except that a font whose face name
// is "Default" takes the face name held here when its platform font is made.
#include <cstdint>
#include <string>

#include "ui/core/ColorValue.h"

namespace ui {

struct DefaultFontRecord {
    std::string FaceName = "MS Sans Serif";
    std::int32_t FontHeight = 0;
    std::uint8_t FontPitch = 0;
    std::uint8_t FontStyle = 0;
    std::uint8_t CharSet = 1;  // the platform's DEFAULT_CHARSET
    ColorValue Color = ColorWindowText;
};

extern DefaultFontRecord DefaultFont;

}  // namespace ui
