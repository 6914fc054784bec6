#pragma once
// Pixel kernels shared by the drawing operations. Callers must do clipping: every
// span handed in lies inside the surface. Pixels are 0x00RRGGBB; the raster
// operations work bitwise, so they hold for that layout as for any other.
#include <cstdint>
#include <memory>

#include "platform/gdi/DeviceContext.h"

namespace os::detail {

// Combines pen (P) with each pixel (D) of row[x0, x1) by one of the 16 binary raster
// operations.
void RopSpan(std::uint32_t* row, int x0, int x1, std::uint32_t pen, int rop);
std::uint32_t RopPixel(std::uint32_t dst, std::uint32_t pen, int rop);

inline void InvertSpan(std::uint32_t* row, int x0, int x1) {
    for (int x = x0; x < x1; ++x) row[x] ^= 0xFFFFFF;
}

// src over dst with coverage a (0..255), each channel rounded.
inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, unsigned a) {
    if (a == 255) return src;
    const unsigned na = 255 - a;
    auto channel = [&](int shift) {
        const unsigned d = (dst >> shift) & 0xFF;
        const unsigned s = (src >> shift) & 0xFF;
        return ((s * a + d * na + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// How a brush paints: solid, hatched (8x8 patterns aligned to the surface, with the
// background colour between the lines when the background mode is opaque), or a
// tiled pattern bitmap aligned to the surface. Patterns count logical pixels: on a
// surface of scale 2 a hatch line is two device pixels wide.
class BrushPaint {
public:
    BrushPaint(const Brush& brush, const DeviceContext& dc, int scale);
    static BrushPaint Solid(COLORREF color);

    bool PaintsNothing() const { return kind_ == Kind::None; }
    void FillSpan(Surface& s, int y, int x0, int x1) const;

private:
    enum class Kind { None, Solid, Hatch, Pattern };
    BrushPaint() = default;

    Kind kind_ = Kind::None;
    std::uint32_t fg_ = 0;
    std::uint32_t bg_ = 0;
    bool opaqueBackground_ = false;
    int hatch_ = 0;
    int scale_ = 1;
    std::shared_ptr<const Surface> pattern_;
};

}  // namespace os::detail
