#pragma once
// A set of pixels made of non-overlapping rectangles: the value type behind update
// regions, clip regions and region handles. It wraps a pixman region; the common
// single-rectangle case holds no heap data.
#include <pixman.h>

#include <vector>

#include "platform/base/Geometry.h"

namespace os {

class Region {
public:
    Region();
    explicit Region(const RECT& r);
    Region(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(const Region& other);
    Region& operator=(Region&& other) noexcept;
    ~Region();

    // Set operations write into this region.
    void SetEmpty();
    void SetRect(const RECT& r);
    void Union(const Region& other);
    void Union(const RECT& r);
    void Intersect(const Region& other);
    void Intersect(const RECT& r);
    void Subtract(const Region& other);
    void Subtract(const RECT& r);
    void Xor(const Region& other);
    void Translate(int dx, int dy);
    // Multiplies every coordinate by factor (1 and up): the region of a logical-pixel
    // region on a surface of that scale. Coordinates saturate at the 32-bit range.
    void Scale(int factor);

    bool IsEmpty() const;
    // True when the region is exactly one rectangle.
    bool IsRectangle() const;
    RECT Extents() const;
    bool Contains(int x, int y) const;
    bool Equals(const Region& other) const;
    // The rectangles in y-x banded order (top to bottom, left to right).
    std::vector<RECT> Rects() const;

    const pixman_region32_t* Raw() const { return &region_; }
    pixman_region32_t* Raw() { return &region_; }

private:
    pixman_region32_t region_;
};

}  // namespace os
