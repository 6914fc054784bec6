/*
 * Implements the pixel buffer's resizing, clipped pixel access and rectangle fill over one
 * row-major vector of width times height words.
 */
#include "platform/base/Surface.h"

#include <algorithm>

namespace os {

Surface::Surface(int width, int height, std::uint32_t fill) { Resize(width, height, fill); }

void Surface::Resize(int width, int height, std::uint32_t fill) {
    // Negative sizes become 0, giving an empty surface with no pixels.
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size keeps every pixel, and fill is not applied then.
    if (width == width_ && height == height_) return;
    std::vector<std::uint32_t> next(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    const int w = std::min(width, width_);
    const int h = std::min(height, height_);
    for (int y = 0; y < h; ++y) {
        // Row still uses the old width here, so copying must finish before width_ changes; going
        // from 4x3 to 2x5 copies the first 2 pixels of rows 0 to 2, and rows 3 and 4 keep fill.
        std::copy_n(Row(y), w, next.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
    }
    pixels_.swap(next);
    width_ = width;
    height_ = height;
}

std::uint32_t Surface::Pixel(int x, int y) const {
    // Anything outside 0..width-1 and 0..height-1 reads as 0.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Row(y)[x];
}

void Surface::SetPixel(int x, int y, std::uint32_t pixel) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = pixel;
}

void Surface::Fill(const RECT& r, std::uint32_t pixel) {
    RECT clipped;
    const RECT bounds = Bounds();
    // The rectangle is clipped to the surface first, so any part outside it is dropped, and a
    // rectangle that misses it fills nothing.
    if (!IntersectRect(&clipped, &r, &bounds)) return;
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        std::fill(Row(y) + clipped.left, Row(y) + clipped.right, pixel);
    }
}

}  // namespace os
