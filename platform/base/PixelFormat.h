#pragma once
// How a display stores a pixel of true colour: where its red, green and blue bits lie
// in a 16- or 32-bit word. Our surfaces keep 0x00RRGGBB words; a display of depth 24
// takes them as they are, one of depth 15, 16 or 30 needs them converted, which
// happens here, once, as pixels are presented.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/Surface.h"

namespace os {

class PixelFormat {
public:
    // The surfaces' own format: 0x00RRGGBB in 32 bits.
    PixelFormat();
    // nullopt when the masks are not three separate runs of 1 to 16 bits each that fit
    // a word of bitsPerPixel (16 or 32).
    static std::optional<PixelFormat> Make(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask,
                                           int bitsPerPixel);

    int BytesPerPixel() const { return bitsPerPixel_ / 8; }
    // Whether surface words are already in this format.
    bool IsSurfaceFormat() const { return same_; }
    // One surface pixel in this format; each channel scaled to its bits, rounded.
    std::uint32_t Convert(std::uint32_t xrgb) const {
        return red_[(xrgb >> 16) & 0xFF] | green_[(xrgb >> 8) & 0xFF] | blue_[xrgb & 0xFF];
    }
    // The part r of the surface (inside it) in this format, row after row without
    // padding, each pixel a word of BytesPerPixel() in the machine's byte order.
    std::vector<std::uint8_t> ConvertRect(const Surface& s, const RECT& r) const;

private:
    int bitsPerPixel_ = 32;
    bool same_ = false;
    std::array<std::uint32_t, 256> red_{}, green_{}, blue_{};
};

}  // namespace os
