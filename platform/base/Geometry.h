#pragma once
// Rectangles and points of the platform interface. Right and bottom edges are excluded.
#include <cstdint>

namespace os {

struct POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

bool IntersectRect(RECT* out, const RECT* a, const RECT* b);
bool UnionRect(RECT* out, const RECT* a, const RECT* b);
bool OffsetRect(RECT* r, std::int32_t dx, std::int32_t dy);
bool PtInRect(const RECT* r, POINT p);
bool SetRect(RECT* r, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
bool IsRectEmpty(const RECT* r);
bool EqualRect(const RECT* a, const RECT* b);  // false when either is null

// Mouse positions travel in LParam as x in the low 16 bits and y in the high 16 bits,
// both signed.
inline std::intptr_t MakeLParam(std::int32_t lo, std::int32_t hi) {
    return static_cast<std::intptr_t>(static_cast<std::uint32_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
inline std::int32_t LowSigned(std::intptr_t v) { return static_cast<std::int16_t>(v & 0xFFFF); }
inline std::int32_t HighSigned(std::intptr_t v) { return static_cast<std::int16_t>((v >> 16) & 0xFFFF); }

}  // namespace os
