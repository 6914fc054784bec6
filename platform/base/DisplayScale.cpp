/*
 * Holds the process-wide display factor and works out from GDK_SCALE and Xft.dpi strings which
 * factor the desktop asks for.
 */
#include "platform/base/DisplayScale.h"

#include <charconv>
#include <cstring>

namespace os {

namespace {
// Stays 1 until a backend calls SetDisplayScale.
int g_scale = 1;
}  // namespace

int DisplayScale() { return g_scale; }

void SetDisplayScale(int factor) { g_scale = std::clamp(factor, 1, kMaxDisplayScale); }

int ScaleFromSettings(const char* gdkScale, std::string_view xftDpi) {
    if (gdkScale != nullptr && *gdkScale != '\0') {
        int value = 0;
        const char* end = gdkScale + std::strlen(gdkScale);
        const auto [rest, error] = std::from_chars(gdkScale, end, value);
        // The whole string must be a number: "2x", "0" or "-1" fall through to Xft.dpi, while "9"
        // gives 4.
        if (error == std::errc() && rest == end && value >= 1) return std::min(value, kMaxDisplayScale);
    }
    // Xft.dpi is a number, often with a fraction ("192", "96.0", "192.5").
    double dpi = 0;
    // Only the leading number is read and the rest is ignored, so "192.5abc" reads as 192.5; an
    // empty or unreadable value gives 1.
    const auto [rest, error] = std::from_chars(xftDpi.data(), xftDpi.data() + xftDpi.size(), dpi);
    (void)rest;
    if (error == std::errc() && dpi >= 192) return 2;
    return 1;
}

}  // namespace os
