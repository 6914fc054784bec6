/*
 * Implements Region over a pixman_region32_t that stays initialized from construction to
 * destruction; members that rebuild it finalize it and initialize it again at once, and the copy
 * and move constructors initialize it before anything is written into it. Operations that take a
 * RECT handle empty rectangles before pixman sees them, and Scale rebuilds the region from scaled
 * copies of its boxes.
 */
#include "platform/base/Region.h"

#include <utility>

#include "platform/base/DisplayScale.h"

namespace os {

namespace {

// pixman takes width and height as unsigned; an empty or inverted rectangle
// must become an empty region rather than a huge one.
void InitRect(pixman_region32_t* region, const RECT& r) {
    if (r.IsEmpty()) {
        pixman_region32_init(region);
    } else {
        pixman_region32_init_rect(region, r.left, r.top, static_cast<unsigned>(r.Width()),
                                  static_cast<unsigned>(r.Height()));
    }
}

}  // namespace

Region::Region() { pixman_region32_init(&region_); }

Region::Region(const RECT& r) { InitRect(&region_, r); }

Region::Region(const Region& other) {
    // The copy writes into an existing region, so region_ is first initialized as empty.
    pixman_region32_init(&region_);
    pixman_region32_copy(&region_, &other.region_);
}

Region::Region(Region&& other) noexcept {
    pixman_region32_init(&region_);
    // The moved-from object receives the empty region made just above, which its destructor can
    // then finalize.
    std::swap(region_, other.region_);
}

Region& Region::operator=(const Region& other) {
    if (this != &other) pixman_region32_copy(&region_, &other.region_);
    return *this;
}

Region& Region::operator=(Region&& other) noexcept {
    // The swap hands this object's old region to other, whose destructor releases it.
    if (this != &other) std::swap(region_, other.region_);
    return *this;
}

Region::~Region() { pixman_region32_fini(&region_); }

void Region::SetEmpty() {
    // Finalizing first releases any rectangle data before the region starts over as empty; SetRect
    // does the same before InitRect.
    pixman_region32_fini(&region_);
    pixman_region32_init(&region_);
}

void Region::SetRect(const RECT& r) {
    pixman_region32_fini(&region_);
    InitRect(&region_, r);
}

void Region::Union(const Region& other) { pixman_region32_union(&region_, &region_, &other.region_); }

void Region::Union(const RECT& r) {
    // An empty rectangle leaves the union unchanged and never reaches pixman, where its negative
    // width would become a huge unsigned one.
    if (r.IsEmpty()) return;
    pixman_region32_union_rect(&region_, &region_, r.left, r.top, static_cast<unsigned>(r.Width()),
                               static_cast<unsigned>(r.Height()));
}

void Region::Intersect(const Region& other) { pixman_region32_intersect(&region_, &region_, &other.region_); }

void Region::Intersect(const RECT& r) {
    // Intersecting with an empty rectangle leaves nothing, and returning early keeps its width
    // from reaching pixman as a huge unsigned value.
    if (r.IsEmpty()) {
        SetEmpty();
        return;
    }
    pixman_region32_intersect_rect(&region_, &region_, r.left, r.top, static_cast<unsigned>(r.Width()),
                                   static_cast<unsigned>(r.Height()));
}

void Region::Subtract(const Region& other) { pixman_region32_subtract(&region_, &region_, &other.region_); }

void Region::Subtract(const RECT& r) {
    if (r.IsEmpty()) return;
    // r is turned into a temporary region and subtracted as one.
    Region other(r);
    Subtract(other);
}

void Region::Xor(const Region& other) {
    // (a - b) united with (b - a)
    Region onlyOther(other);
    // b - a is taken from a copy before this region changes, then a - b, then their union:
    // {0,0,2,1} xor {1,0,3,1} gives {0,0,1,1} and {2,0,3,1}.
    onlyOther.Subtract(*this);
    Subtract(other);
    Union(onlyOther);
}

void Region::Translate(int dx, int dy) { pixman_region32_translate(&region_, dx, dy); }

void Region::Scale(int factor) {
    // A factor of 1 or less, or an empty region, leaves the region as it is.
    if (factor <= 1 || IsEmpty()) return;
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&region_, &n);
    // Scaling keeps the bands' order and the rectangles apart, so the scaled boxes
    // form a valid region again.
    std::vector<pixman_box32_t> scaled(boxes, boxes + n);
    for (pixman_box32_t& b : scaled) {
        b.x1 = ScaleUp(b.x1, factor);
        b.y1 = ScaleUp(b.y1, factor);
        b.x2 = ScaleUp(b.x2, factor);
        b.y2 = ScaleUp(b.y2, factor);
    }
    // The boxes were copied into scaled first because boxes points into region_'s own data, which
    // fini releases; a factor of 2 turns {1,1,3,2} into {2,2,6,4}.
    pixman_region32_fini(&region_);
    pixman_region32_init_rects(&region_, scaled.data(), n);
}

bool Region::IsEmpty() const { return !pixman_region32_not_empty(&region_); }

bool Region::IsRectangle() const { return pixman_region32_n_rects(&region_) == 1; }

RECT Region::Extents() const {
    // An empty region may keep old extents, so emptiness is checked first and gives an all-zero
    // RECT.
    if (IsEmpty()) return RECT{};
    const pixman_box32_t* e = pixman_region32_extents(&region_);
    return RECT{e->x1, e->y1, e->x2, e->y2};
}

bool Region::Contains(int x, int y) const {
    // The last argument would receive the box that holds the point; it is not needed here.
    return pixman_region32_contains_point(&region_, x, y, nullptr) != 0;
}

bool Region::Equals(const Region& other) const {
    // pixman also compares the extents, which an emptied region may keep from before.
    if (IsEmpty() || other.IsEmpty()) return IsEmpty() && other.IsEmpty();
    return pixman_region32_equal(&region_, &other.region_) != 0;
}

std::vector<RECT> Region::Rects() const {
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&region_, &n);
    std::vector<RECT> out;
    out.reserve(static_cast<std::size_t>(n));
    // Each pixman box maps one to one onto a RECT (x1, y1, x2, y2 to left, top, right, bottom), so
    // pixman's banded order is kept.
    for (int i = 0; i < n; ++i) out.push_back(RECT{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    return out;
}

}  // namespace os
