/*
 * Implements the rectangle helpers on top of RECT's own emptiness test; all but IsRectEmpty return
 * false when a pointer is null, while IsRectEmpty counts a null rectangle as empty.
 */
#include "platform/base/Geometry.h"

#include <algorithm>

namespace os {

bool IsRectEmpty(const RECT* r) { return r == nullptr || r->IsEmpty(); }

bool EqualRect(const RECT* a, const RECT* b) { return a != nullptr && b != nullptr && *a == *b; }

bool SetRect(RECT* r, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (r == nullptr) return false;
    *r = RECT{left, top, right, bottom};
    return true;
}

bool IntersectRect(RECT* out, const RECT* a, const RECT* b) {
    if (out == nullptr || a == nullptr || b == nullptr) return false;
    // The overlap is the larger left and top with the smaller right and bottom: {0,0,10,10} and
    // {5,5,20,20} give {5,5,10,10}, and disjoint rectangles give an inverted one, which is
    // replaced by all zeros.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (r.IsEmpty()) {
        *out = RECT{};
        return false;
    }
    *out = r;
    return true;
}

bool UnionRect(RECT* out, const RECT* a, const RECT* b) {
    if (out == nullptr || a == nullptr || b == nullptr) return false;
    // An empty rectangle takes no part in the union, so {0,0,0,0} and {3,3,5,5} give {3,3,5,5};
    // the result is false only when both are empty.
    if (a->IsEmpty()) {
        *out = b->IsEmpty() ? RECT{} : *b;
    } else if (b->IsEmpty()) {
        *out = *a;
    } else {
        *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    }
    return !out->IsEmpty();
}

bool OffsetRect(RECT* r, std::int32_t dx, std::int32_t dy) {
    if (r == nullptr) return false;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return true;
}

bool PtInRect(const RECT* r, POINT p) {
    // Right and bottom are excluded: (10,0) is not in {0,0,10,10}, while (9,9) is.
    return r != nullptr && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

}  // namespace os
