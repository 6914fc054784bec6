// Clip regions of device contexts, in the context's logical coordinates. A context
// starts without a clip region: it draws on its whole surface. Operations that
// combine with the clip while there is none start from that whole surface.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/RegionKind.h"

namespace os {

namespace {

using detail::DeviceContext;

// The clip as drawing sees it: the selected region, or the whole surface.
Region CurrentClip(DeviceContext& dc) {
    return dc.hasClip ? dc.clip : Region(detail::LogicalBounds(dc));
}

int SetClip(DeviceContext& dc, Region clip) {
    dc.clip = std::move(clip);
    dc.hasClip = true;
    dc.ClipChanged();
    return detail::RegionKind(dc.clip);
}

int RemoveClip(DeviceContext& dc) {
    dc.clip.SetEmpty();
    dc.hasClip = false;
    dc.ClipChanged();
    return detail::RegionKind(Region(detail::LogicalBounds(dc)));
}

}  // namespace

int SelectClipRgn(Hdc h, Hrgn rgn) { return ExtSelectClipRgn(h, rgn, RGN_COPY); }

int ExtSelectClipRgn(Hdc h, Hrgn rgn, int mode) {
    DeviceContext* dc = detail::ContextOf(h);
    if (dc == nullptr) return ERROR;
    const Region* r = detail::RegionOf(rgn);
    if (mode == RGN_COPY) return r ? SetClip(*dc, *r) : RemoveClip(*dc);
    if (r == nullptr) return ERROR;
    Region clip = CurrentClip(*dc);
    if (!detail::CombineRegion(clip, *r, mode)) return ERROR;
    return SetClip(*dc, std::move(clip));
}

int GetClipRgn(Hdc h, Hrgn rgn) {
    DeviceContext* dc = detail::ContextOf(h);
    Region* r = detail::RegionOf(rgn);
    if (dc == nullptr || r == nullptr) return -1;
    if (!dc->hasClip) return 0;
    *r = dc->clip;
    return 1;
}

int ExcludeClipRect(Hdc h, int left, int top, int right, int bottom) {
    DeviceContext* dc = detail::ContextOf(h);
    if (dc == nullptr) return ERROR;
    Region clip = CurrentClip(*dc);
    clip.Subtract(RECT{left, top, right, bottom});
    return SetClip(*dc, std::move(clip));
}

int IntersectClipRect(Hdc h, int left, int top, int right, int bottom) {
    DeviceContext* dc = detail::ContextOf(h);
    if (dc == nullptr) return ERROR;
    Region clip = CurrentClip(*dc);
    clip.Intersect(RECT{left, top, right, bottom});
    return SetClip(*dc, std::move(clip));
}

}  // namespace os
