#pragma once
// The pictures of the program's icon decoded into pixels, as backends hand them to
// the desktop.
#include <cstdint>
#include <vector>

#include "platform/base/ProgramIcon.h"

namespace os {

// A decoded picture: width x height pixels, row by row from the top, each
// 0xAARRGGBB with straight (not premultiplied) alpha.
struct IconPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// One PNG file's bytes decoded; false if they are not a whole, readable PNG.
bool DecodeIconImage(const IconImage& image, IconPixels& out);
// The registered pictures decoded, in the order they were registered. A picture
// that is not a readable PNG is left out.
std::vector<IconPixels> DecodeProgramIcon();

}  // namespace os
