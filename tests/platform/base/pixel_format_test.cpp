// Converting surface pixels to the layouts of displays of depth 15, 16, 24 and 30.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/PixelFormat.h"

namespace os {
namespace {

// The expected values follow rounding each 8-bit channel to the mask's width as value times
// maximum over 255: grey 0x80 gives 128*31/255 ≈ 15.6, so 16 in a 5-bit field, 128*63/255 ≈ 31.6,
// so 32 in 6 bits, and 128*1023/255 = 513.5, so 514 in 10 bits; 0xC0 in 5 bits gives 23.3, so 23.
TEST(PixelFormat, ChannelsAreScaledIntoTheirMasks) {
    struct Case {
        const char* name;
        std::uint32_t red, green, blue;
        int bits;
        std::uint32_t xrgb;
        std::uint32_t expected;
    } cases[] = {
        {"565 red", 0xF800, 0x07E0, 0x001F, 16, 0xFF0000, 0xF800},
        {"565 green", 0xF800, 0x07E0, 0x001F, 16, 0x00FF00, 0x07E0},
        {"565 blue", 0xF800, 0x07E0, 0x001F, 16, 0x0000FF, 0x001F},
        {"565 white", 0xF800, 0x07E0, 0x001F, 16, 0xFFFFFF, 0xFFFF},
        {"565 grey rounds", 0xF800, 0x07E0, 0x001F, 16, 0x808080, (16u << 11) | (32u << 5) | 16u},
        {"555 button face", 0x7C00, 0x03E0, 0x001F, 16, 0xC0C0C0, (23u << 10) | (23u << 5) | 23u},
        {"888 as it is", 0xFF0000, 0x00FF00, 0x0000FF, 32, 0x123456, 0x123456},
        {"888 blue first", 0x0000FF, 0x00FF00, 0xFF0000, 32, 0x112233, 0x332211},
        {"10 bits white", 0x3FF00000, 0x000FFC00, 0x000003FF, 32, 0xFFFFFF, 0x3FFFFFFF},
        {"10 bits grey", 0x3FF00000, 0x000FFC00, 0x000003FF, 32, 0x808080, (514u << 20) | (514u << 10) | 514u},
        {"10 bits black", 0x3FF00000, 0x000FFC00, 0x000003FF, 32, 0x000000, 0},
    };
    for (const Case& c : cases) {
        const std::optional<PixelFormat> f = PixelFormat::Make(c.red, c.green, c.blue, c.bits);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->Convert(c.xrgb), c.expected) << c.name;
        // Pixels take bits/8 bytes, so 2 for the 16-bit layouts and 4 for the 32-bit ones.
        EXPECT_EQ(f->BytesPerPixel(), c.bits / 8) << c.name;
    }
    // Only the layout that matches surface pixels (0x00RRGGBB) counts as the surface format;
    // swapped channels or 10-bit channels do not.
    EXPECT_TRUE(PixelFormat::Make(0xFF0000, 0xFF00, 0xFF, 32)->IsSurfaceFormat());
    EXPECT_FALSE(PixelFormat::Make(0xFF, 0xFF00, 0xFF0000, 32)->IsSurfaceFormat());
    EXPECT_FALSE(PixelFormat::Make(0x3FF00000, 0xFFC00, 0x3FF, 32)->IsSurfaceFormat());
}

// Make returns no format when it could not write the layout: 3-byte pixels, masks wider than the
// pixel, masks sharing bits (0xF800 and 0x0FE0 share 0x0800), a zero mask, or a mask whose bits
// are not one run.
TEST(PixelFormat, RefusesLayoutsItCannotWrite) {
    EXPECT_FALSE(PixelFormat::Make(0xFF0000, 0xFF00, 0xFF, 24)) << "three bytes a pixel";
    EXPECT_FALSE(PixelFormat::Make(0xFF0000, 0xFF00, 0xFF, 16)) << "masks beyond 16 bits";
    EXPECT_FALSE(PixelFormat::Make(0xF800, 0x0FE0, 0x001F, 16)) << "overlapping masks";
    EXPECT_FALSE(PixelFormat::Make(0xF0F0, 0x0000, 0x000F, 16)) << "an empty mask";
    EXPECT_FALSE(PixelFormat::Make(0xE100, 0x07E0, 0x001F, 16)) << "a broken run";
}

TEST(PixelFormat, ConvertsTheInsideOfARectangleRowByRow) {
    Surface s(3, 2);
    s.SetPixel(0, 0, 0xFF0000);
    s.SetPixel(1, 0, 0x00FF00);
    s.SetPixel(2, 0, 0x0000FF);
    s.SetPixel(1, 1, 0xFFFFFF);
    s.SetPixel(2, 1, 0x808080);
    const std::optional<PixelFormat> f = PixelFormat::Make(0xF800, 0x07E0, 0x001F, 16);
    ASSERT_TRUE(f);
    // Only the part inside the surface: columns 1-2 of both rows.
    const std::vector<std::uint8_t> bytes = f->ConvertRect(s, RECT{1, -5, 7, 9});
    ASSERT_EQ(bytes.size(), 2u * 2u * 2u);
    // The bytes are read back as host-order words: (1,0), (2,0), (1,1), (2,1).
    std::uint16_t words[4];
    std::memcpy(words, bytes.data(), sizeof words);
    EXPECT_EQ(words[0], 0x07E0);
    EXPECT_EQ(words[1], 0x001F);
    EXPECT_EQ(words[2], 0xFFFF);
    // The grey is (16 << 11) | (32 << 5) | 16 = 0x8410.
    EXPECT_EQ(words[3], 0x8410);
    // A rectangle wholly outside the surface clips to nothing and gives no bytes.
    EXPECT_TRUE(f->ConvertRect(s, RECT{5, 5, 8, 8}).empty());

    const std::optional<PixelFormat> deep = PixelFormat::Make(0x3FF00000, 0x000FFC00, 0x000003FF, 32);
    // Pixel (0,0) is pure red, which fills the whole 10-bit red mask.
    const std::vector<std::uint8_t> wide = deep->ConvertRect(s, RECT{0, 0, 1, 1});
    ASSERT_EQ(wide.size(), 4u);
    std::uint32_t red;
    std::memcpy(&red, wide.data(), 4);
    EXPECT_EQ(red, 0x3FF00000u);
}

}  // namespace
}  // namespace os
