/*
 * Checks a display's channel masks and builds a 256-entry table for each channel that turns an
 * 8-bit value into that channel's bits in place, so converting a pixel takes three lookups and two
 * ORs. ConvertRect runs every pixel of a clipped surface rectangle through those tables into a
 * packed byte buffer.
 */
#include "platform/base/PixelFormat.h"

#include <bit>
#include <cstring>

namespace os {

namespace {

// A mask that is one unbroken run of 1 to 16 bits.
bool IsChannelMask(std::uint32_t mask) {
    if (mask == 0) return false;
    // Shifting off the trailing zeros leaves 0..01..1 for an unbroken run, and such a value shares
    // no bit with itself plus one: 0xF800 gives run 0x1F, and 0x1F & 0x20 is 0, while 0x500 gives
    // 0x5, and 0x5 & 0x6 is 4.
    const std::uint32_t run = mask >> std::countr_zero(mask);
    return (run & (run + 1)) == 0 && std::popcount(mask) <= 16;
}

// The 256 values of an 8-bit channel, scaled to the mask's width and put in its place.
void FillTable(std::uint32_t mask, std::array<std::uint32_t, 256>* table) {
    const int shift = std::countr_zero(mask);
    const std::uint32_t top = mask >> shift;
    // Scales 0..255 onto 0..top with rounding: for a 5-bit channel (top 31), v 255 gives
    // (7905+127)/255 = 31 and v 128 gives 4095/255 = 16; with top at most 0xFFFF the product stays
    // below 2^32.
    for (std::uint32_t v = 0; v < 256; ++v) (*table)[v] = ((v * top + 127) / 255) << shift;
}

}  // namespace

// With a top of 255 every table gives its value back in place, so Convert returns the low 24 bits
// of a word unchanged.
PixelFormat::PixelFormat() : same_(true) {
    FillTable(0xFF0000, &red_);
    FillTable(0x00FF00, &green_);
    FillTable(0x0000FF, &blue_);
}

std::optional<PixelFormat> PixelFormat::Make(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask,
                                             int bitsPerPixel) {
    if (bitsPerPixel != 16 && bitsPerPixel != 32) return std::nullopt;
    if (!IsChannelMask(redMask) || !IsChannelMask(greenMask) || !IsChannelMask(blueMask)) return std::nullopt;
    if ((redMask & greenMask) != 0 || (redMask & blueMask) != 0 || (greenMask & blueMask) != 0) return std::nullopt;
    // A 16-bit word holds only the low 16 bits, so every mask must lie below bit 16; this is what
    // lets ConvertRect keep just the low half of Convert's result.
    if (bitsPerPixel == 16 && ((redMask | greenMask | blueMask) >> 16) != 0) return std::nullopt;
    PixelFormat f;
    f.bitsPerPixel_ = bitsPerPixel;
    // Only the exact 32-bit 0x00RRGGBB layout counts as the surface format; any other masks leave
    // same_ false.
    f.same_ = bitsPerPixel == 32 && redMask == 0xFF0000 && greenMask == 0xFF00 && blueMask == 0xFF;
    FillTable(redMask, &f.red_);
    FillTable(greenMask, &f.green_);
    FillTable(blueMask, &f.blue_);
    return f;
}

std::vector<std::uint8_t> PixelFormat::ConvertRect(const Surface& s, const RECT& r) const {
    RECT part;
    const RECT bounds = s.Bounds();
    // An r that misses the surface gives an empty buffer.
    if (!IntersectRect(&part, &r, &bounds)) return {};
    const std::size_t width = static_cast<std::size_t>(part.Width());
    // Each row is width times BytesPerPixel bytes with no padding, so a 10 by 3 part at 16 bits
    // takes 60 bytes.
    std::vector<std::uint8_t> out(width * static_cast<std::size_t>(part.Height()) * static_cast<std::size_t>(BytesPerPixel()));
    std::uint8_t* at = out.data();
    for (int y = part.top; y < part.bottom; ++y) {
        const std::uint32_t* row = s.Row(y) + part.left;
        if (bitsPerPixel_ == 16) {
            for (std::size_t x = 0; x < width; ++x, at += 2) {
                const auto p = static_cast<std::uint16_t>(Convert(row[x]));
                // memcpy stores the word in the machine's byte order and needs no alignment in the
                // byte buffer.
                std::memcpy(at, &p, 2);
            }
        } else {
            for (std::size_t x = 0; x < width; ++x, at += 4) {
                const std::uint32_t p = Convert(row[x]);
                std::memcpy(at, &p, 4);
            }
        }
    }
    return out;
}

}  // namespace os
