// Lines with the selected pen and the context's raster operation. A line runs from
// the current position up to, not including, its end point, which becomes the new
// current position. Broken pens draw their gaps in the background colour when the
// background mode is opaque and leave them alone when it is transparent.
//
// Lines are walked in logical pixels (on the surface, with the context's origin
// added), and each logical pixel covers a square of Scale() device pixels: a
// one-pixel pen is two device pixels wide on a surface of scale 2, and dashes keep
// their length.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/gdi/Raster.h"

namespace os {

namespace {

using detail::DeviceContext;
using detail::DrawTarget;

struct Dashes {
    int count;
    int lengths[6];  // on, off, on, off ... in pixels
};

// The usual patterns of broken pens, in pixels along the line.
Dashes DashesOf(unsigned style) {
    switch (style) {
    case PS_DASH: return {2, {18, 6}};
    case PS_DOT: return {2, {3, 3}};
    case PS_DASHDOT: return {4, {9, 6, 3, 6}};
    case PS_DASHDOTDOT: return {6, {9, 3, 3, 3, 3, 3}};
    default: return {0, {}};
    }
}

bool IsOn(const Dashes& d, long long step) {
    if (d.count == 0) return true;
    int period = 0;
    for (int i = 0; i < d.count; ++i) period += d.lengths[i];
    int at = static_cast<int>(step % period);
    for (int i = 0; i < d.count; ++i) {
        if (at < d.lengths[i]) return i % 2 == 0;
        at -= d.lengths[i];
    }
    return true;
}

// The i-th pixel of the line from a towards b (i < max(|dx|, |dy|)): one step along
// the longer axis per pixel, the shorter axis rounded to the nearest pixel, halves
// towards the start, so that a line leaves its first pixel's row or column late.
POINT LinePixel(POINT a, POINT b, long long i) {
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    const long long n = std::max(std::llabs(dx), std::llabs(dy));
    auto along = [&](long long d) {
        // 128 bits: i * |d| can pass 2^63 for lines across the whole coordinate range.
        const __int128 num = static_cast<__int128>(2 * i) * std::llabs(d) + n - 1;
        const auto off = static_cast<long long>(num / (2 * n));
        return static_cast<int>(d < 0 ? -off : off);
    };
    return POINT{a.x + along(dx), a.y + along(dy)};
}

// The steps [first, last) of a line of n pixels whose pixels can lie within
// `margin` of the rectangle: the others are outside on the longer axis already.
std::pair<long long, long long> StepsNear(POINT a, POINT b, long long n, const RECT& r, int margin) {
    const bool alongX = std::llabs(static_cast<long long>(b.x) - a.x) >= std::llabs(static_cast<long long>(b.y) - a.y);
    const long long start = alongX ? a.x : a.y;
    const long long step = alongX ? (b.x >= a.x ? 1 : -1) : (b.y >= a.y ? 1 : -1);
    const long long lo = static_cast<long long>(alongX ? r.left : r.top) - margin;
    const long long hi = static_cast<long long>(alongX ? r.right : r.bottom) + margin;
    long long first = step > 0 ? lo - start : start - hi + 1;
    long long last = step > 0 ? hi - start : start - lo + 1;
    return {std::max(first, 0LL), std::min(last, n)};
}

bool InClip(const DrawTarget& t, int x, int y) {
    const Region& clip = t.Clip();
    if (clip.IsRectangle()) {
        const RECT e = clip.Extents();
        return x >= e.left && x < e.right && y >= e.top && y < e.bottom;
    }
    return clip.Contains(x, y);
}

// The logical clip box: every logical pixel that has a device pixel in the clip.
RECT LogicalClipBox(const DrawTarget& t) { return LogicalCover(t.Clip().Extents(), t.Scale()); }

void ThinLine(DrawTarget& t, POINT a, POINT b, const detail::Pen& pen) {
    DeviceContext& dc = t.Dc();
    const int k = t.Scale();
    const Dashes dashes = DashesOf(pen.desc.style);
    const std::uint32_t penPixel = PixelFromColor(pen.desc.color);
    const std::uint32_t gapPixel = PixelFromColor(dc.bkColor);
    const bool paintGaps = dc.bkMode == OPAQUE;
    const long long n = std::max(std::llabs(static_cast<long long>(b.x) - a.x),
                                 std::llabs(static_cast<long long>(b.y) - a.y));
    const auto [first, last] = StepsNear(a, b, n, LogicalClipBox(t), 0);
    Surface& s = t.Pixels();
    for (long long i = first; i < last; ++i) {
        const POINT p = LinePixel(a, b, i);
        // The pattern counts from the line's first pixel, visible or not.
        const bool on = IsOn(dashes, i);
        if (!on && !paintGaps) continue;
        const std::uint32_t ink = on ? penPixel : gapPixel;
        const int x0 = ScaleUp(p.x, k);
        const int y0 = ScaleUp(p.y, k);
        bool drawn = false;
        for (int y = y0; y < y0 + k; ++y) {
            for (int x = x0; x < x0 + k; ++x) {
                if (!InClip(t, x, y)) continue;
                std::uint32_t& px = s.Row(y)[x];
                px = detail::RopPixel(px, ink, dc.rop2);
                drawn = true;
            }
        }
        if (drawn) t.AddDamage(RECT{x0, y0, x0 + k, y0 + k});
    }
}

// A wide pen stamps a square of its width on every pixel of the thin line. The
// covered area is convex, so each row is one span, and every pixel gets the raster
// operation once even where the squares overlap.
void WideLine(DrawTarget& t, POINT a, POINT b, const detail::Pen& pen) {
    const int k = t.Scale();
    const int w = std::min(pen.desc.width.x, 4096);
    const long long n = std::max(std::llabs(static_cast<long long>(b.x) - a.x),
                                 std::llabs(static_cast<long long>(b.y) - a.y));
    const RECT clip = t.Clip().Extents();
    if (n == 0 || clip.IsEmpty()) return;
    // Only rows of the clip can be drawn; that also bounds the row tables.
    const int top = clip.top;
    const auto rows = static_cast<std::size_t>(clip.Height());
    std::vector<int> lo(rows, INT32_MAX);
    std::vector<int> hi(rows, INT32_MIN);
    const auto [first, last] = StepsNear(a, b, n, LogicalClipBox(t), w);
    for (long long i = first; i < last; ++i) {
        const POINT p = LinePixel(a, b, i);
        // The square in device pixels.
        const int left = ScaleUp(p.x - w / 2, k);
        const int right = ScaleUp(p.x - w / 2 + w, k);
        const int y0 = std::max(ScaleUp(p.y - w / 2, k), clip.top);
        const int y1 = std::min(ScaleUp(p.y - w / 2 + w, k), clip.bottom);
        for (int y = y0; y < y1; ++y) {
            const auto row = static_cast<std::size_t>(y - top);
            lo[row] = std::min(lo[row], left);
            hi[row] = std::max(hi[row], right);
        }
    }
    const std::uint32_t penPixel = PixelFromColor(pen.desc.color);
    const int rop = t.Dc().rop2;
    Surface& s = t.Pixels();
    for (std::size_t r = 0; r < rows; ++r) {
        if (lo[r] >= hi[r]) continue;
        const int y = top + static_cast<int>(r);
        t.ForEachClipped(RECT{lo[r], y, hi[r], y + 1},
                         [&](const RECT& part) { detail::RopSpan(s.Row(y), part.left, part.right, penPixel, rop); });
    }
}

}  // namespace

bool MoveToEx(Hdc h, int x, int y, POINT* previous) {
    DeviceContext* dc = detail::ContextOf(h);
    if (dc == nullptr) return false;
    if (previous != nullptr) *previous = dc->position;
    dc->position = POINT{x, y};
    return true;
}

bool GetCurrentPositionEx(Hdc h, POINT* position) {
    DeviceContext* dc = detail::ContextOf(h);
    if (dc == nullptr || position == nullptr) return false;
    *position = dc->position;
    return true;
}

bool LineTo(Hdc h, int x, int y) {
    DeviceContext* dc = detail::ContextOf(h);
    if (dc == nullptr) return false;
    const POINT from = dc->position;
    dc->position = POINT{x, y};
    DrawTarget t(h);
    if (!t.Valid()) return false;
    const detail::Pen& pen = dc->SelectedPen();
    if (pen.desc.style == PS_NULL) return true;
    // The origin in logical pixels of the surface (it always lies on a whole one).
    const POINT o{t.Origin().x / t.Scale(), t.Origin().y / t.Scale()};
    const POINT a{from.x + o.x, from.y + o.y};
    const POINT b{x + o.x, y + o.y};
    // Wide pens draw solid whatever their style.
    if (pen.desc.width.x > 1) {
        WideLine(t, a, b, pen);
    } else {
        ThinLine(t, a, b, pen);
    }
    return true;
}

}  // namespace os
