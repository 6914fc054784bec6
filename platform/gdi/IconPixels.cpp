#include "platform/gdi/IconPixels.h"

#include <png.h>

#include <cstring>

namespace os {

bool DecodeIconImage(const IconImage& image, IconPixels& out) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (image.png == nullptr || !png_image_begin_read_from_memory(&png, image.png, image.size)) return false;
    // Read as B, G, R, A bytes and assemble the words, so that the result does not
    // depend on the machine's byte order.
    png.format = PNG_FORMAT_BGRA;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.argb.resize(static_cast<std::size_t>(png.width) * png.height);
    for (std::size_t i = 0; i < out.argb.size(); ++i) {
        const unsigned char* p = &bytes[i * 4];
        out.argb[i] = std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
    }
    return true;
}

std::vector<IconPixels> DecodeProgramIcon() {
    std::vector<IconPixels> result;
    for (const IconImage& image : ProgramIcon()) {
        IconPixels pixels;
        if (DecodeIconImage(image, pixels)) result.push_back(std::move(pixels));
    }
    return result;
}

}  // namespace os
