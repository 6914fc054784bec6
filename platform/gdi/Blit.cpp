// Block transfers and single pixels. Blocks are copied device pixel for device pixel
// between surfaces of the same scale; a source of another scale (a bitmap made before
// the scale was set) is sampled so that it keeps its logical size.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/Raster.h"

namespace os {

namespace {

using detail::DrawTarget;

// Copies the block of `source` whose top-left device pixel is `from` onto dest, each
// destination pixel from the source pixel under the same point of the logical grid.
bool SampleBlock(DrawTarget& t, const RECT& dest, const Surface& source, POINT from) {
    const int ds = t.Scale();
    const int ss = source.Scale();
    Surface& target = t.Pixels();
    t.ForEachClipped(dest, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            const long long sy = from.y + static_cast<long long>(y - dest.top) * ss / ds;
            if (sy < 0 || sy >= source.Height()) continue;
            const std::uint32_t* src = source.Row(static_cast<int>(sy));
            std::uint32_t* row = target.Row(y);
            for (int x = part.left; x < part.right; ++x) {
                const long long sx = from.x + static_cast<long long>(x - dest.left) * ss / ds;
                if (sx >= 0 && sx < source.Width()) row[x] = src[sx];
            }
        }
    });
    return true;
}

// Copies the source block onto the destination within the destination's clip.
// Source and destination may be the same surface: the visible part of the source
// is then taken into a buffer first, since the clip's rectangles are copied one by
// one and one could otherwise overwrite what another still has to read.
bool CopyBlock(DrawTarget& t, RECT dest, Hdc src, int srcX, int srcY) {
    detail::DeviceContext* sdc = detail::ContextOf(src);
    if (sdc == nullptr) return false;
    POINT so;
    Surface* source = detail::SurfaceOf(*sdc, &so);
    if (source == nullptr) return false;
    const int ss = source->Scale();
    const POINT from{ScaleUp(srcX, ss) + so.x, ScaleUp(srcY, ss) + so.y};
    if (ss != t.Scale()) return SampleBlock(t, dest, *source, from);
    // Destination pixel (x, y) comes from source pixel (x - dx, y - dy).
    const int dx = dest.left - from.x;
    const int dy = dest.top - from.y;
    RECT sourceArea = source->Bounds();
    OffsetRect(&sourceArea, dx, dy);
    if (!IntersectRect(&dest, &dest, &sourceArea)) return true;

    Surface& target = t.Pixels();
    if (source != &target) {
        t.ForEachClipped(dest, [&](const RECT& part) {
            for (int y = part.top; y < part.bottom; ++y) {
                std::memcpy(target.Row(y) + part.left, source->Row(y - dy) + (part.left - dx),
                            sizeof(std::uint32_t) * static_cast<std::size_t>(part.Width()));
            }
        });
        return true;
    }

    RECT visible;
    const RECT clipBox = t.Clip().Extents();
    if (!IntersectRect(&visible, &dest, &clipBox)) return true;
    const int w = visible.Width();
    std::vector<std::uint32_t> copy(static_cast<std::size_t>(w) * static_cast<std::size_t>(visible.Height()));
    for (int y = visible.top; y < visible.bottom; ++y) {
        std::memcpy(copy.data() + static_cast<std::size_t>(y - visible.top) * w, target.Row(y - dy) + (visible.left - dx),
                    sizeof(std::uint32_t) * static_cast<std::size_t>(w));
    }
    t.ForEachClipped(visible, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            std::memcpy(target.Row(y) + part.left,
                        copy.data() + static_cast<std::size_t>(y - visible.top) * w + (part.left - visible.left),
                        sizeof(std::uint32_t) * static_cast<std::size_t>(part.Width()));
        }
    });
    return true;
}

}  // namespace

bool BitBlt(Hdc dest, int x, int y, int width, int height, Hdc src, int srcX, int srcY, std::uint32_t rop) {
    DrawTarget t(dest);
    if (!t.Valid() || width < 0 || height < 0) return false;
    const RECT r = t.ToDevice(RECT{x, y, x + width, y + height});
    switch (rop) {
    case SRCCOPY: return CopyBlock(t, r, src, srcX, srcY);
    case DSTINVERT: {
        Surface& s = t.Pixels();
        t.ForEachClipped(r, [&](const RECT& part) {
            for (int row = part.top; row < part.bottom; ++row) detail::InvertSpan(s.Row(row), part.left, part.right);
        });
        return true;
    }
    default: return false;
    }
}

// A logical pixel is the square of device pixels from its top-left one: SetPixel
// paints the whole square, GetPixel reads the top-left one.
COLORREF SetPixel(Hdc dc, int x, int y, COLORREF color) {
    DrawTarget t(dc);
    if (!t.Valid()) return CLR_INVALID;
    const POINT p = t.ToDevice(POINT{x, y});
    if (!t.Clip().Contains(p.x, p.y)) return CLR_INVALID;
    const std::uint32_t pixel = PixelFromColor(color);
    Surface& s = t.Pixels();
    t.ForEachClipped(RECT{p.x, p.y, p.x + t.Scale(), p.y + t.Scale()},
                     [&](const RECT& part) { s.Fill(part, pixel); });
    return color & 0xFFFFFF;
}

COLORREF GetPixel(Hdc dc, int x, int y) {
    DrawTarget t(dc);
    if (!t.Valid()) return CLR_INVALID;
    const POINT p = t.ToDevice(POINT{x, y});
    if (!t.Clip().Contains(p.x, p.y)) return CLR_INVALID;
    return ColorFromPixel(t.Pixels().Pixel(p.x, p.y));
}

}  // namespace os
