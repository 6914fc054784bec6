#pragma once
// What the region and clip calls share: the kind of region they answer, and the
// combine modes (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY).
#include "platform/gdi/Gdi.h"

namespace os::detail {

inline int RegionKind(const Region& r) {
    if (r.IsEmpty()) return NULLREGION;
    return r.IsRectangle() ? SIMPLEREGION : COMPLEXREGION;
}

// Combines b into a by the mode (RGN_COPY: a becomes b); false, with a unchanged, for
// an unknown mode.
inline bool CombineRegion(Region& a, const Region& b, int mode) {
    switch (mode) {
    case RGN_AND: a.Intersect(b); return true;
    case RGN_OR: a.Union(b); return true;
    case RGN_XOR: a.Xor(b); return true;
    case RGN_DIFF: a.Subtract(b); return true;
    case RGN_COPY: a = b; return true;
    default: return false;
    }
}

}  // namespace os::detail
