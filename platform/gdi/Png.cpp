/*
 * Turns a surface into an 8-bit RGB PNG file. SaveSurfacePng packs the surface's 0x00RRGGBB pixels
 * into one byte buffer with a pointer per row. It then opens the file and lets WriteRows drive
 * libpng. The buffers belong to SaveSurfacePng, so a libpng longjmp inside WriteRows leaves
 * nothing to destroy. Any failure to write or close removes the file.
 */
#include "platform/gdi/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace os {

namespace {

// Lets the unique_ptr close the file on an early return.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; everything that owns memory across the
// setjmp lives outside this function, so the jump skips no destructor.
bool WriteRows(std::FILE* file, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero when libpng jumps back after an error, and both that path and a
    // missing info struct free what was created.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool SaveSurfacePng(const Surface& surface, const std::string& path) {
    const int w = surface.Width();
    const int h = surface.Height();
    if (w <= 0 || h <= 0) return false;
    // Three bytes per pixel with no padding; a 2x1 surface needs 6 bytes.
    std::vector<png_byte> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        png_bytep out = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 3;
        rows[static_cast<std::size_t>(y)] = out;
        const std::uint32_t* in = surface.Row(y);
        for (int x = 0; x < w; ++x) {
            // The channels are taken by shifting and truncating, so 0x00123456 becomes the bytes
            // 0x12, 0x34, 0x56, and the top byte is dropped.
            out[3 * x] = static_cast<png_byte>(in[x] >> 16);
            out[3 * x + 1] = static_cast<png_byte>(in[x] >> 8);
            out[3 * x + 2] = static_cast<png_byte>(in[x]);
        }
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const bool written = WriteRows(file.get(), w, h, rows.data());
    // The pointer is released before fclose so the close result can be checked and the file is not
    // closed twice. A failed close, such as an unflushed write, counts as failure.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        // Removes the partial file so a failed save leaves nothing behind.
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace os
