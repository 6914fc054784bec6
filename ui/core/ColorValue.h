#pragma once
// ColorValue: one unsigned 32-bit colour. Bit 31 clear: 0x00BBGGRR. Bit 31 set: a
// system colour whose index is the low byte. ColorNone (0x1FFFFFFF): no colour, a
// background that is not painted. The core needs these to fill backgrounds; the
// painting classes build on them.
#include <cstdint>

#include "platform/base/SysColors.h"

namespace ui {

using ColorValue = std::uint32_t;

inline constexpr ColorValue ColorNone = 0x1FFFFFFF;
inline constexpr ColorValue ColorSystemBit = 0x80000000;
inline constexpr ColorValue ColorActiveCaption = 0x80000002;
inline constexpr ColorValue ColorWindow = 0x80000005;
inline constexpr ColorValue ColorWindowText = 0x80000008;
inline constexpr ColorValue ColorCaptionText = 0x80000009;
inline constexpr ColorValue ColorButtonFace = 0x8000000F;

// The plain 0x00BBGGRR value: a system colour's current value, anything else as it
// is (so ColorNone resolves to itself).
inline std::uint32_t ResolveColor(ColorValue c) {
    if ((c & ColorSystemBit) != 0) return os::GetSysColor(static_cast<int>(c & 0xFF));
    return c;
}

// Half of each, channel by channel, the remainders dropped: no channel carries into
// the next, so white with white gives 0xFEFEFE.
inline std::uint32_t BlendColors(ColorValue a, ColorValue b) {
    return ((ResolveColor(a) >> 1) & 0x7F7F7F) + ((ResolveColor(b) >> 1) & 0x7F7F7F);
}

}  // namespace ui
