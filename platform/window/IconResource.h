#pragma once
// The program's own icon ("MAINICON"): the pictures a program carries in its binary
// and hands to the window system once, before main, so that backends can show them
// on its windows. A program that registers none has windows without a picture.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace os {

// One picture of the icon, as the bytes of a PNG file.
struct IconImage {
    const unsigned char* png;
    std::size_t size;
};

// Keeps the span itself, not a copy: the pictures must live as long as the program
// (static arrays). Registering again replaces the previous set. Returns true so that
// a generated file can call it from a static initializer.
bool RegisterProgramIcon(std::span<const IconImage> images);
std::span<const IconImage> ProgramIcon();

// A decoded picture: width x height pixels, row by row from the top, each
// 0xAARRGGBB with straight (not premultiplied) alpha.
struct IconPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// The registered pictures decoded, in the order they were registered. A picture
// that is not a readable PNG is left out.
std::vector<IconPixels> DecodeProgramIcon();
// One PNG file's bytes decoded; false if they are not a readable PNG.
bool DecodeIconImage(const IconImage& image, IconPixels& out);

}  // namespace os
