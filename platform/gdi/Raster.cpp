/*
 * Implements the pixel kernels behind the drawing calls. RopPixel combines one destination pixel
 * with the pen by a binary raster operation, and RopSpan applies an operation across a half-open
 * span [x0, x1), with direct loops for the common cases. BrushPaint is built from a brush and the
 * context's background colour and mode, then fills one clipped row span per FillSpan call. Every
 * result is masked to 24 bits, so the top byte of a pixel stays zero.
 */
#include "platform/gdi/Raster.h"

#include <algorithm>

namespace os::detail {

namespace {

constexpr std::uint32_t kMask = 0xFFFFFF;

// The mask is applied after the operation, so an inverting lambda such as ~d still leaves the top
// byte zero.
template <class Op>
void Apply(std::uint32_t* row, int x0, int x1, Op op) {
    for (int x = x0; x < x1; ++x) row[x] = op(row[x]) & kMask;
}

// Whether pixel (x, y) of the surface lies on a line of the hatch.
bool OnHatch(int hatch, int x, int y) {
    // The hatch repeats every 8 pixels; `& 7` keeps each coordinate in 0..7, so x = 10 gives hx =
    // 2.
    const int hx = x & 7;
    const int hy = y & 7;
    switch (hatch) {
    case HS_HORIZONTAL: return hy == 0;
    case HS_VERTICAL: return hx == 0;
    case HS_FDIAGONAL: return hx == hy;
    // This is the anti-diagonal of the 8x8 cell: hx = 3 with hy = 4 lies on it.
    case HS_BDIAGONAL: return hx + hy == 7;
    case HS_CROSS: return hx == 0 || hy == 0;
    case HS_DIAGCROSS: return hx == hy || hx + hy == 7;
    // An unknown hatch marks no line pixels, so only the opaque background, if any, is painted.
    default: return false;
    }
}

}  // namespace

// An unknown operation returns d unchanged, the same as R2_NOP.
std::uint32_t RopPixel(std::uint32_t d, std::uint32_t p, int rop) {
    switch (rop) {
    case R2_BLACK: return 0;
    // With d = 0xFF0000 and p = 0x00FF00, d | p is 0xFFFF00, and its masked inverse is 0x0000FF.
    case R2_NOTMERGEPEN: return ~(d | p) & kMask;
    case R2_MASKNOTPEN: return d & ~p & kMask;
    case R2_NOTCOPYPEN: return ~p & kMask;
    case R2_MASKPENNOT: return p & ~d & kMask;
    case R2_NOT: return ~d & kMask;
    case R2_XORPEN: return (d ^ p) & kMask;
    case R2_NOTMASKPEN: return ~(d & p) & kMask;
    case R2_MASKPEN: return d & p & kMask;
    case R2_NOTXORPEN: return ~(d ^ p) & kMask;
    case R2_NOP: return d;
    case R2_MERGENOTPEN: return (d | ~p) & kMask;
    case R2_COPYPEN: return p & kMask;
    case R2_MERGEPENNOT: return (p | ~d) & kMask;
    case R2_MERGEPEN: return (d | p) & kMask;
    case R2_WHITE: return kMask;
    default: return d;
    }
}

void RopSpan(std::uint32_t* row, int x0, int x1, std::uint32_t p, int rop) {
    // The common operations get their own loops; the rest go through RopPixel.
    switch (rop) {
    // The pen is masked once and written straight in, because copying the pen ignores the
    // destination.
    case R2_COPYPEN: std::fill(row + x0, row + x1, p & kMask); return;
    case R2_NOP: return;
    case R2_XORPEN: Apply(row, x0, x1, [p](std::uint32_t d) { return d ^ p; }); return;
    case R2_NOT: Apply(row, x0, x1, [](std::uint32_t d) { return ~d; }); return;
    default: Apply(row, x0, x1, [p, rop](std::uint32_t d) { return RopPixel(d, p, rop); }); return;
    }
}

// The brush colour and the context's background colour are converted once here, so FillSpan only
// copies pixels. A pattern of zero width becomes Kind::None, which keeps FillSpan from taking a
// modulo by zero.
BrushPaint::BrushPaint(const Brush& brush, const DeviceContext& dc, int scale) : scale_(scale) {
    fg_ = PixelFromColor(brush.desc.color);
    bg_ = PixelFromColor(dc.bkColor);
    opaqueBackground_ = dc.bkMode == OPAQUE;
    switch (brush.desc.style) {
    case BS_SOLID: kind_ = Kind::Solid; break;
    case BS_HATCHED:
        kind_ = Kind::Hatch;
        hatch_ = static_cast<int>(brush.desc.hatch);
        break;
    case BS_PATTERN:
        kind_ = brush.pattern && brush.pattern->Width() > 0 ? Kind::Pattern : Kind::None;
        pattern_ = brush.pattern;
        break;
    default: kind_ = Kind::None; break;
    }
}

// Built through the private default constructor: scale 1, no pattern, and no background painting.
BrushPaint BrushPaint::Solid(COLORREF color) {
    BrushPaint p;
    p.kind_ = Kind::Solid;
    p.fg_ = PixelFromColor(color);
    return p;
}

void BrushPaint::FillSpan(Surface& s, int y, int x0, int x1) const {
    std::uint32_t* row = s.Row(y);
    switch (kind_) {
    case Kind::None: return;
    case Kind::Solid: std::fill(row + x0, row + x1, fg_); return;
    case Kind::Hatch:
        for (int x = x0; x < x1; ++x) {
            // Coordinates are divided by the scale so the hatch counts logical pixels. At scale 2,
            // device columns 0 and 1 both map to logical column 0, which makes a vertical line two
            // device pixels wide.
            if (OnHatch(hatch_, x / scale_, y / scale_)) {
                row[x] = fg_;
            } else if (opaqueBackground_) {
                row[x] = bg_;
            }
        }
        return;
    case Kind::Pattern: {
        const int w = pattern_->Width();
        const int ps = pattern_->Scale();
        if (ps == scale_) {
            // At the same scale, device coordinates index the pattern directly and wrap at its
            // width and height.
            const std::uint32_t* src = pattern_->Row(y % pattern_->Height());
            for (int x = x0; x < x1; ++x) row[x] = src[x % w];
            return;
        }
        // A pattern made at another scale: each of its logical pixels still covers
        // one logical pixel here.
        const std::uint32_t* src = pattern_->Row(static_cast<int>(static_cast<long long>(y) * ps / scale_ % pattern_->Height()));
        for (int x = x0; x < x1; ++x) row[x] = src[static_cast<long long>(x) * ps / scale_ % w];
        return;
    }
    }
}

}  // namespace os::detail
