// Region handles: each one owns an os::Region. An inverted rectangle makes an empty
// region, so a rectangle whose right edge lies left of its left edge covers nothing.
#include <memory>

#include "platform/base/HandleTable.h"
#include "platform/gdi/HandleCounts.h"
#include "platform/gdi/RegionKind.h"

namespace os {

namespace {

HandleTable<Hrgn, Region>& Regions() {
    static HandleTable<Hrgn, Region> table;
    return table;
}

}  // namespace

namespace detail {

Region* RegionOf(Hrgn rgn) { return Regions().Find(rgn); }

std::size_t LiveRegionCount() { return Regions().Size(); }

}  // namespace detail

using detail::RegionKind;
using detail::RegionOf;

Hrgn CreateRectRgn(int left, int top, int right, int bottom) {
    return Regions().Add(std::make_unique<Region>(RECT{left, top, right, bottom}));
}

Hrgn CreateRectRgnIndirect(const RECT* r) {
    if (r == nullptr) return Hrgn{};
    return CreateRectRgn(r->left, r->top, r->right, r->bottom);
}

bool SetRectRgn(Hrgn rgn, int left, int top, int right, int bottom) {
    Region* r = RegionOf(rgn);
    if (r == nullptr) return false;
    r->SetRect(RECT{left, top, right, bottom});
    return true;
}

int CombineRgn(Hrgn dest, Hrgn src1, Hrgn src2, int mode) {
    Region* d = RegionOf(dest);
    const Region* a = RegionOf(src1);
    const Region* b = mode == RGN_COPY ? a : RegionOf(src2);
    if (d == nullptr || a == nullptr || b == nullptr) return ERROR;
    // Work on a copy: dest may be either source.
    Region result(*a);
    if (!detail::CombineRegion(result, *b, mode)) return ERROR;
    *d = std::move(result);
    return RegionKind(*d);
}

int OffsetRgn(Hrgn rgn, int dx, int dy) {
    Region* r = RegionOf(rgn);
    if (r == nullptr) return ERROR;
    r->Translate(dx, dy);
    return RegionKind(*r);
}

int GetRgnBox(Hrgn rgn, RECT* box) {
    const Region* r = RegionOf(rgn);
    if (r == nullptr || box == nullptr) return ERROR;
    *box = r->Extents();
    return RegionKind(*r);
}

bool PtInRegion(Hrgn rgn, int x, int y) {
    const Region* r = RegionOf(rgn);
    return r != nullptr && r->Contains(x, y);
}

bool EqualRgn(Hrgn a, Hrgn b) {
    const Region* ra = RegionOf(a);
    const Region* rb = RegionOf(b);
    return ra != nullptr && rb != nullptr && ra->Equals(*rb);
}

bool DeleteObject(Hrgn rgn) { return Regions().Remove(rgn); }

}  // namespace os
