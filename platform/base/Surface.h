#pragma once
// A 32-bit pixel buffer: the client area (and backing store) of a top-level window,
// or the bitmap of a memory device context. Pixels are stored as 0x00RRGGBB, the
// layout an X server's TrueColor visual takes as it is; the interface's colours are
// 0x00BBGGRR and are converted once, when a drawing operation starts.
//
// Width and height count device pixels. A surface made for a display scale of 2
// holds two device pixels for every logical one in each direction; Scale() says
// which factor its owner made it with (see DisplayScale.h).
#include <cstdint>
#include <vector>

#include "platform/base/Geometry.h"

namespace os {

using COLORREF = std::uint32_t;

inline constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
inline constexpr std::uint32_t PixelFromColor(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline constexpr COLORREF ColorFromPixel(std::uint32_t p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, std::uint32_t fill = 0);

    int Width() const { return width_; }
    int Scale() const { return scale_; }
    void SetScale(int factor) { scale_ = factor < 1 ? 1 : factor; }
    int Height() const { return height_; }
    RECT Bounds() const { return RECT{0, 0, width_, height_}; }

    // Keeps the pixels of the common top-left part; new pixels get `fill`.
    void Resize(int width, int height, std::uint32_t fill = 0);

    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
    const std::uint32_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::uint32_t* Pixels() { return pixels_.data(); }
    const std::uint32_t* Pixels() const { return pixels_.data(); }

    // Reads and writes outside the surface are ignored (reads give 0).
    std::uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t pixel);
    // Fills the part of r that lies inside the surface.
    void Fill(const RECT& r, std::uint32_t pixel);

private:
    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace os
