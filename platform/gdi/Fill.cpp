// Area operations: rectangles and regions filled with a brush, inverted, framed,
// and the dotted focus frame. Fills take the brush as it is; the raster operation
// of the context only applies to lines.
#include <algorithm>

#include "platform/gdi/Raster.h"

namespace os {

namespace {

using detail::BrushPaint;
using detail::DrawTarget;

const detail::Brush* BrushOf(Hgdi h) {
    detail::GdiObject* o = detail::ObjectOf(h);
    return o ? o->AsBrush() : nullptr;
}

// The frame of r, `thick` device pixels wide (one logical pixel), as up to four
// rectangles that do not overlap, so that an operation that inverts touches each
// frame pixel exactly once.
int FrameParts(const RECT& r, int thick, RECT parts[4]) {
    if (r.IsEmpty()) return 0;
    int n = 0;
    const int h = r.Height();
    parts[n++] = RECT{r.left, r.top, r.right, r.top + std::min(thick, h)};
    if (h > thick) parts[n++] = RECT{r.left, std::max(r.bottom - thick, r.top + thick), r.right, r.bottom};
    if (h > 2 * thick) {
        parts[n++] = RECT{r.left, r.top + thick, r.left + std::min(thick, r.Width()), r.bottom - thick};
        if (r.Width() > thick) {
            parts[n++] = RECT{std::max(r.right - thick, r.left + thick), r.top + thick, r.right, r.bottom - thick};
        }
    }
    return n;
}

void Fill(DrawTarget& t, const RECT& deviceRect, const BrushPaint& paint) {
    Surface& s = t.Pixels();
    t.ForEachClipped(deviceRect, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) paint.FillSpan(s, y, part.left, part.right);
    });
}

}  // namespace

int FillRect(Hdc dc, const RECT* r, Hgdi brush) {
    const detail::Brush* b = BrushOf(brush);
    DrawTarget t(dc);
    if (r == nullptr || b == nullptr || !t.Valid()) return 0;
    const BrushPaint paint(*b, t.Dc(), t.Scale());
    if (!paint.PaintsNothing()) Fill(t, t.ToDevice(*r), paint);
    return 1;
}

int FrameRect(Hdc dc, const RECT* r, Hgdi brush) {
    const detail::Brush* b = BrushOf(brush);
    DrawTarget t(dc);
    if (r == nullptr || b == nullptr || !t.Valid()) return 0;
    const BrushPaint paint(*b, t.Dc(), t.Scale());
    if (paint.PaintsNothing()) return 1;
    RECT parts[4];
    const int n = FrameParts(t.ToDevice(*r), t.Scale(), parts);
    for (int i = 0; i < n; ++i) Fill(t, parts[i], paint);
    return 1;
}

bool FillRgn(Hdc dc, Hrgn rgn, Hgdi brush) {
    const detail::Brush* b = BrushOf(brush);
    const Region* region = detail::RegionOf(rgn);
    DrawTarget t(dc);
    if (region == nullptr || b == nullptr || !t.Valid()) return false;
    const BrushPaint paint(*b, t.Dc(), t.Scale());
    if (paint.PaintsNothing()) return true;
    Region device(*region);
    device.Scale(t.Scale());
    device.Translate(t.Origin().x, t.Origin().y);
    Surface& s = t.Pixels();
    t.ForEachClipped(device, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) paint.FillSpan(s, y, part.left, part.right);
    });
    return true;
}

bool InvertRect(Hdc dc, const RECT* r) {
    DrawTarget t(dc);
    if (r == nullptr || !t.Valid()) return false;
    Surface& s = t.Pixels();
    t.ForEachClipped(t.ToDevice(*r), [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) detail::InvertSpan(s.Row(y), part.left, part.right);
    });
    return true;
}

bool DrawFocusRect(Hdc dc, const RECT* r) {
    DrawTarget t(dc);
    if (r == nullptr || !t.Valid()) return false;
    Surface& s = t.Pixels();
    const int k = t.Scale();
    RECT parts[4];
    const int n = FrameParts(t.ToDevice(*r), k, parts);
    // The dots are aligned to the surface's logical pixels: one is inverted when
    // x + y is even.
    for (int i = 0; i < n; ++i) {
        t.ForEachClipped(parts[i], [&](const RECT& part) {
            for (int y = part.top; y < part.bottom; ++y) {
                std::uint32_t* row = s.Row(y);
                if (k == 1) {
                    for (int x = part.left + ((part.left + y) & 1); x < part.right; x += 2) row[x] ^= 0xFFFFFF;
                } else {
                    for (int x = part.left; x < part.right; ++x) {
                        if (((x / k + y / k) & 1) == 0) row[x] ^= 0xFFFFFF;
                    }
                }
            }
        });
    }
    return true;
}

}  // namespace os
