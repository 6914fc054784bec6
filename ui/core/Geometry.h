/*
 * Plain value types for positions and extents, with helpers that treat the right and bottom edges
 * as outside, so a width is Right - Left.
 */
#pragma once
// The library's rectangle and point: signed 32-bit, right and bottom edges excluded.
// They become os::RECT and os::POINT only at the platform boundary.
#include <cstdint>

#include "platform/base/Geometry.h"

namespace ui {

struct Rect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// A width and a height (what GetPreferredSize answers).
struct Size {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

constexpr Rect MakeRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return Rect{left, top, right, bottom};
}
constexpr Point MakePoint(std::int32_t x, std::int32_t y) { return Point{x, y}; }
// Compares all four edges, so two empty rectangles at different places differ.
constexpr bool EqualRect(const Rect& a, const Rect& b) { return a == b; }
// e.g. Rect{0, 0, 10, 10} holds (9, 9) but not (10, 0).
constexpr bool PointInRect(const Point& p, const Rect& r) {
    return r.Left <= p.X && p.X < r.Right && r.Top <= p.Y && p.Y < r.Bottom;
}
constexpr std::int32_t Min(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
constexpr std::int32_t Max(std::int32_t a, std::int32_t b) { return a > b ? a : b; }

// A zero-width or inverted rectangle counts as empty.
constexpr bool IsEmptyRect(const Rect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }
// Moves both corners, so the size stays.
constexpr Rect OffsetRect(Rect r, std::int32_t dx, std::int32_t dy) {
    return Rect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// Copies the edges in order into the platform's fields, and back in FromRECT.
inline os::RECT ToRECT(const Rect& r) { return os::RECT{r.Left, r.Top, r.Right, r.Bottom}; }
inline Rect FromRECT(const os::RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

}  // namespace ui
