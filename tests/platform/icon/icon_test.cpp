// This test binary carries sarvelo's icon the way the program does (a generated
// source file registering its PNG pictures before main), so these tests follow the
// pictures from the build step to the pixels the X11 backend puts on windows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/IconPixels.h"

namespace {

struct Argb {
    unsigned a, r, g, b;
};

Argb At(const os::IconPixels& p, int svgX, int svgY) {
    // The drawing is 256 units wide; pick the pixel under a point of the drawing.
    const int x = svgX * p.width / 256;
    const int y = svgY * p.height / 256;
    const std::uint32_t v = p.argb[static_cast<std::size_t>(y) * p.width + x];
    return {v >> 24, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF};
}

TEST(ProgramIcon, RegisteredBeforeMainAndDecodedAtEachSizeWithItsColours) {
    ASSERT_EQ(os::ProgramIcon().size(), 3u);
    const std::vector<os::IconPixels> pictures = os::DecodeProgramIcon();
    ASSERT_EQ(pictures.size(), 3u);
    const int sizes[] = {16, 32, 48};
    for (std::size_t i = 0; i < 3; ++i) {
        const os::IconPixels& p = pictures[i];
        SCOPED_TRACE(sizes[i]);
        ASSERT_EQ(p.width, sizes[i]);
        ASSERT_EQ(p.height, sizes[i]);
        ASSERT_EQ(p.argb.size(), static_cast<std::size_t>(sizes[i] * sizes[i]));
        // Outside the page: transparent, so the icon is not a square.
        EXPECT_EQ(At(p, 0, 0).a, 0u);
        // The page: opaque, nearly white.
        const Argb page = At(p, 60, 40);
        EXPECT_EQ(page.a, 255u);
        EXPECT_GT(page.r, 230u);
        EXPECT_GT(page.b, 230u);
        // The badge: opaque blue. Red and blue swapped would show here.
        const Argb badge = At(p, 205, 150);
        EXPECT_EQ(badge.a, 255u);
        EXPECT_GT(badge.b, badge.r + 100);
        EXPECT_GT(badge.b, badge.g + 50);
    }
}

TEST(ProgramIcon, BytesThatAreNotAWholePngAreRefused) {
    const os::IconImage& good = os::ProgramIcon()[0];
    const unsigned char text[] = "Patch1.0 is not a picture";
    const os::IconImage cases[] = {
        {nullptr, 0},
        {text, sizeof text},
        {good.png, 8},               // the signature only
        {good.png, good.size / 2},   // cut in the middle of the pixel data
    };
    for (const os::IconImage& image : cases) {
        os::IconPixels out;
        EXPECT_FALSE(os::DecodeIconImage(image, out)) << image.size;
    }
}

}  // namespace
