#include "platform/gdi/Utf8.h"

namespace os::detail {

char32_t DecodeChar(const char* text, std::size_t length, std::size_t* used) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    const unsigned char lead = s[0];
    *used = 1;
    if (lead < 0x80) return lead;

    std::size_t n = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2, c = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3, c = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4, c = lead & 0x07, min = 0x10000;
    } else {
        return lead;  // a continuation byte, or a lead byte no valid sequence uses
    }
    if (length < n) return lead;
    for (std::size_t i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80) return lead;
        c = (c << 6) | (s[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    if (c < min || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return lead;
    *used = n;
    return c;
}

}  // namespace os::detail
