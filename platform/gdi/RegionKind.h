#pragma once
// The kind of a region as region and clip calls answer it.
#include "platform/gdi/Gdi.h"

namespace os::detail {

inline int RegionKind(const Region& r) {
    if (r.IsEmpty()) return NULLREGION;
    return r.IsRectangle() ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace os::detail
