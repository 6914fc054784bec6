#pragma once
// The integer factor between logical pixels, in which windows, messages, metrics and
// every drawing call are given, and the device pixels of surfaces and the screen.
// One factor for the whole process: a backend decides it once when it starts, before
// any window or bitmap exists (1 on ordinary displays, 2 on high-DPI ones). Surfaces
// remember the factor they were made with, so drawing stays right for a surface made
// before a test changed it.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/base/Geometry.h"

namespace os {

inline constexpr int kMaxDisplayScale = 4;

int DisplayScale();
// Clamped to 1..kMaxDisplayScale.
void SetDisplayScale(int factor);

// The factor that the desktop's settings ask for: GDK_SCALE, when it holds a whole
// number from 1 up, wins; otherwise Xft.dpi of 192 and more gives 2 (a resolution
// of twice the 96 of an ordinary screen), anything else 1. Either may be absent
// (null or empty).
int ScaleFromSettings(const char* gdkScale, std::string_view xftDpi);

// Logical to device coordinates and back. Multiplying saturates at the 32-bit range;
// dividing rounds towards minus infinity (Floor) or plus infinity (Ceil), so that a
// device rectangle's logical cover is FloorDiv of its left and top and CeilDiv of its
// right and bottom.
inline std::int32_t ScaleUp(std::int32_t v, int factor) {
    const std::int64_t d = static_cast<std::int64_t>(v) * factor;
    if (d > INT32_MAX) return INT32_MAX;
    if (d < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(d);
}
inline std::int32_t FloorDiv(std::int32_t v, int factor) {
    return v >= 0 ? v / factor : -static_cast<std::int32_t>((-static_cast<std::int64_t>(v) + factor - 1) / factor);
}
inline std::int32_t CeilDiv(std::int32_t v, int factor) { return -FloorDiv(-std::max(v, -INT32_MAX), factor); }

inline RECT ScaleUp(const RECT& r, int factor) {
    return RECT{ScaleUp(r.left, factor), ScaleUp(r.top, factor), ScaleUp(r.right, factor), ScaleUp(r.bottom, factor)};
}
// The logical rectangle that covers every device pixel of r.
inline RECT LogicalCover(const RECT& r, int factor) {
    return RECT{FloorDiv(r.left, factor), FloorDiv(r.top, factor), CeilDiv(r.right, factor), CeilDiv(r.bottom, factor)};
}

}  // namespace os
