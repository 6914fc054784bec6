// Area operations: rectangles and regions filled with a brush, inverted, framed,
// and the dotted focus frame. Fills take the brush as it is; the raster operation
// of the context only applies to lines.
#include "platform/gdi/Raster.h"

namespace os {

namespace {

using detail::BrushPaint;
using detail::DrawTarget;

const detail::Brush* BrushOf(Hgdi h) {
    detail::GdiObject* o = detail::ObjectOf(h);
    return o ? o->AsBrush() : nullptr;
}

// The one-pixel frame of r as up to four rectangles that do not overlap, so that an
// operation that inverts touches each frame pixel exactly once.
int FrameParts(const RECT& r, RECT parts[4]) {
    if (r.IsEmpty()) return 0;
    int n = 0;
    parts[n++] = RECT{r.left, r.top, r.right, r.top + 1};
    if (r.Height() > 1) parts[n++] = RECT{r.left, r.bottom - 1, r.right, r.bottom};
    if (r.Height() > 2) {
        parts[n++] = RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1};
        if (r.Width() > 1) parts[n++] = RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1};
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
    const BrushPaint paint(*b, t.Dc());
    if (!paint.PaintsNothing()) Fill(t, t.ToDevice(*r), paint);
    return 1;
}

int FrameRect(Hdc dc, const RECT* r, Hgdi brush) {
    const detail::Brush* b = BrushOf(brush);
    DrawTarget t(dc);
    if (r == nullptr || b == nullptr || !t.Valid()) return 0;
    const BrushPaint paint(*b, t.Dc());
    if (paint.PaintsNothing()) return 1;
    RECT parts[4];
    const int n = FrameParts(t.ToDevice(*r), parts);
    for (int i = 0; i < n; ++i) Fill(t, parts[i], paint);
    return 1;
}

bool FillRgn(Hdc dc, Hrgn rgn, Hgdi brush) {
    const detail::Brush* b = BrushOf(brush);
    const Region* region = detail::RegionOf(rgn);
    DrawTarget t(dc);
    if (region == nullptr || b == nullptr || !t.Valid()) return false;
    const BrushPaint paint(*b, t.Dc());
    if (paint.PaintsNothing()) return true;
    Region device(*region);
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
    RECT parts[4];
    const int n = FrameParts(t.ToDevice(*r), parts);
    // The dots are aligned to the surface: a pixel is inverted when x + y is even.
    for (int i = 0; i < n; ++i) {
        t.ForEachClipped(parts[i], [&](const RECT& part) {
            for (int y = part.top; y < part.bottom; ++y) {
                std::uint32_t* row = s.Row(y);
                for (int x = part.left + ((part.left + y) & 1); x < part.right; x += 2) row[x] ^= 0xFFFFFF;
            }
        });
    }
    return true;
}

}  // namespace os
