/*
 * Builds the platform font from XFont's attributes on first request and copies attributes between
 * fonts. A new font takes every attribute from DefaultFont. GetObjectHandle maps the style bits
 * and the pitch onto the font description, and Assign copies through the base and then reports the
 * change.
 */
#include "ui/paint/XFont.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "ui/paint/DefaultFont.h"

namespace ui {

XFont::XFont() {
    FaceName = DefaultFont.FaceName;
    FontHeight = DefaultFont.FontHeight;
    FontPitch = DefaultFont.FontPitch;
    FontStyle = DefaultFont.FontStyle;
    CharSet = DefaultFont.CharSet;
    Color = DefaultFont.Color;
}

os::Hgdi XFont::GetObjectHandle() {
    if (!ObjectHandle) {
        os::LOGFONT desc;
        desc.height = FontHeight;
        // Each style bit maps on its own; for example, FontStyle 0x05 gives a bold, underlined,
        // upright font without strike-out.
        desc.weight = (FontStyle & FontBold) != 0 ? os::FW_BOLD : os::FW_NORMAL;
        desc.italic = (FontStyle & FontItalic) != 0 ? 1 : 0;
        desc.underline = (FontStyle & FontUnderline) != 0 ? 1 : 0;
        desc.strikeOut = (FontStyle & FontStrikeOut) != 0 ? 1 : 0;
        desc.charSet = CharSet;
        desc.pitchAndFamily = FontPitch == FontPitchVariable ? os::VARIABLE_PITCH
                              : FontPitch == FontPitchFixed  ? os::FIXED_PITCH
                                                             : os::DEFAULT_PITCH;
        // The comparison is exact, so "default" in lower case is sent as a literal face name.
        const std::string& face = FaceName == DefaultFaceName ? DefaultFont.FaceName : FaceName;
        // The description holds 31 characters and the terminating zero; longer names
        // are cut (every name the programs use is short).
        const std::size_t n = std::min(face.size(), static_cast<std::size_t>(os::LF_FACESIZE - 1));
        std::copy_n(face.data(), n, desc.faceName);
        desc.faceName[n] = '\0';
        ObjectHandle = os::CreateFontIndirect(&desc);
    }
    return ObjectHandle;
}

bool XFont::Assign(XGraphicObject* source) {
    auto* font = dynamic_cast<XFont*>(source);
    if (font == nullptr) return false;
    if (ObjectHandle) {
        // A source holding the same platform object is treated as already equal.
        if (ObjectHandle == font->ObjectHandle) return false;
        // The existing object is discarded before the comparison, so even an assignment that
        // copies nothing leaves the font to be rebuilt.
        Changed();
    }
    if (FontHeight == font->FontHeight && FontPitch == font->FontPitch && FontStyle == font->FontStyle &&
        CharSet == font->CharSet && Color == font->Color && FaceName == font->FaceName) {
        return false;
    }
    XGraphicObject::Assign(source);
    FontHeight = font->FontHeight;
    FontPitch = font->FontPitch;
    FontStyle = font->FontStyle;
    CharSet = font->CharSet;
    FaceName = font->FaceName;
    Changed();
    return true;
}

}  // namespace ui
