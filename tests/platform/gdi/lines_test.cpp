#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoryCanvas.h"

namespace os {
namespace {

using test::MemoryCanvas;
using test::Picture;

constexpr COLORREF kSentinel = RGB(0x12, 0x34, 0x56);
constexpr COLORREF kInk = RGB(0xFF, 0x00, 0x00);

// A line from a to b on a 6x6 sentinel surface, as a picture of the ink.
std::string Line(POINT a, POINT b) {
    MemoryCanvas c(6, 6, kSentinel);
    const Hgdi pen = CreatePen(PS_SOLID, 0, kInk);
    SelectObject(c.Dc(), pen);
    MoveToEx(c.Dc(), a.x, a.y, nullptr);
    LineTo(c.Dc(), b.x, b.y);
    SelectObject(c.Dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    return Picture(c.Pixels(), RECT{0, 0, 6, 6}, kInk);
}

TEST(GdiLines, EndPointIsExcludedInEveryDirection) {
    struct Case {
        POINT a, b;
        const char* picture;
    } cases[] = {
        {{1, 2}, {5, 2}, "....../....../.####./....../....../......"},
        {{5, 2}, {1, 2}, "....../....../..####/....../....../......"},
        {{3, 0}, {3, 4}, "...#../...#../...#../...#../....../......"},
        {{0, 0}, {5, 5}, "#...../.#..../..#.../...#../....#./......"},
        {{5, 0}, {0, 5}, ".....#/....#./...#../..#.../.#..../......"},
        {{0, 0}, {4, 2}, "##..../..##../....../....../....../......"},  // shallow: one step per column
        {{2, 2}, {2, 2}, "....../....../....../....../....../......"},  // zero length draws nothing
        {{-3, 1}, {9, 1}, "....../######/....../....../....../......"},  // cut at the surface
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Line(k.a, k.b), k.picture) << "(" << k.a.x << "," << k.a.y << ") to (" << k.b.x << "," << k.b.y << ")";
    }
}

TEST(GdiLines, CurrentPositionFollowsTheLines) {
    MemoryCanvas c(4, 4);
    POINT p;
    EXPECT_TRUE(MoveToEx(c.Dc(), 3, 1, nullptr));
    EXPECT_TRUE(MoveToEx(c.Dc(), 1, 2, &p));
    EXPECT_EQ(p, (POINT{3, 1}));
    EXPECT_TRUE(LineTo(c.Dc(), 50, -7));
    ASSERT_TRUE(GetCurrentPositionEx(c.Dc(), &p));
    EXPECT_EQ(p, (POINT{50, -7}));
    SelectObject(c.Dc(), GetStockObject(NULL_PEN));
    c.Fill(kSentinel);
    EXPECT_TRUE(LineTo(c.Dc(), 0, 0));
    EXPECT_TRUE(c.Check(RECT{0, 0, 4, 4}, kSentinel)) << "the null pen draws nothing";
    GetCurrentPositionEx(c.Dc(), &p);
    EXPECT_EQ(p, (POINT{0, 0})) << "but still moves";
}

// Broken pens on a 48-pixel line: '#' pen, '-' gap in the background colour,
// '.' untouched.
TEST(GdiLines, BrokenPensFollowTheirPatterns) {
    struct Case {
        unsigned style;
        const char* pattern;  // the first 48 pixels
    } cases[] = {
        {PS_SOLID, "################################################"},
        {PS_INSIDEFRAME, "################################################"},
        {PS_DASH, "##################------##################------"},
        {PS_DOT, "###---###---###---###---###---###---###---###---"},
        {PS_DASHDOT, "#########------###------#########------###------"},
        {PS_DASHDOTDOT, "#########---###---###---#########---###---###---"},
    };
    constexpr COLORREF kGap = RGB(0, 0xFF, 0);
    for (const Case& k : cases) {
        for (int mode : {OPAQUE, TRANSPARENT}) {
            MemoryCanvas c(50, 1, kSentinel);
            const Hgdi pen = CreatePen(k.style, 0, kInk);
            SelectObject(c.Dc(), pen);
            SetBkColor(c.Dc(), kGap);
            SetBkMode(c.Dc(), mode);
            MoveToEx(c.Dc(), 0, 0, nullptr);
            LineTo(c.Dc(), 48, 0);
            std::string got;
            for (int x = 0; x < 48; ++x) {
                const COLORREF p = c.At(x, 0);
                got += p == kInk ? '#' : p == kGap ? '-' : '.';
            }
            std::string want = k.pattern;
            if (mode == TRANSPARENT) std::replace(want.begin(), want.end(), '-', '.');
            EXPECT_EQ(got, want) << "style " << k.style << (mode == OPAQUE ? " opaque" : " transparent");
            EXPECT_EQ(c.At(48, 0), kSentinel);
            SelectObject(c.Dc(), GetStockObject(BLACK_PEN));
            DeleteObject(pen);
        }
    }
}

// Each bit of the result of a binary raster operation depends on the pen bit P and
// the pixel bit D. D = 1100 and P = 1010 in every nibble cover the four
// combinations at once; the expected nibble is that operation's truth table.
TEST(GdiLines, RasterOperationsCombinePenAndPixel) {
    struct Case {
        int rop;
        std::uint32_t nibble;
    } cases[] = {
        {R2_BLACK, 0x0},       {R2_NOTMERGEPEN, 0x1}, {R2_MASKNOTPEN, 0x4}, {R2_NOTCOPYPEN, 0x5},
        {R2_MASKPENNOT, 0x2},  {R2_NOT, 0x3},         {R2_XORPEN, 0x6},     {R2_NOTMASKPEN, 0x7},
        {R2_MASKPEN, 0x8},     {R2_NOTXORPEN, 0x9},   {R2_NOP, 0xC},        {R2_MERGENOTPEN, 0xD},
        {R2_COPYPEN, 0xA},     {R2_MERGEPENNOT, 0xB}, {R2_MERGEPEN, 0xE},   {R2_WHITE, 0xF},
    };
    for (const Case& k : cases) {
        for (int width : {0, 3}) {
            MemoryCanvas c(8, 5, 0xCCCCCC);
            const Hgdi pen = CreatePen(PS_SOLID, width, 0xAAAAAA);
            SelectObject(c.Dc(), pen);
            SetROP2(c.Dc(), k.rop);
            MoveToEx(c.Dc(), 1, 2, nullptr);
            LineTo(c.Dc(), 6, 2);
            EXPECT_EQ(c.At(3, 2), k.nibble * 0x111111u) << "rop " << k.rop << " width " << width;
            EXPECT_EQ(c.At(7, 2), 0xCCCCCCu);
            SelectObject(c.Dc(), GetStockObject(BLACK_PEN));
            DeleteObject(pen);
        }
    }
}

TEST(GdiLines, WidePensCoverEachPixelOnce) {
    // With XOR, a pixel that two stamps of the wide pen covered twice would show
    // as untouched: the whole band must be inverted.
    MemoryCanvas c(12, 9, 0x000000);
    const Hgdi pen = CreatePen(PS_DOT, 3, 0xFFFFFF);  // wide pens draw solid
    SelectObject(c.Dc(), pen);
    SetROP2(c.Dc(), R2_XORPEN);
    MoveToEx(c.Dc(), 2, 4, nullptr);
    LineTo(c.Dc(), 10, 4);
    EXPECT_EQ(Picture(c.Pixels(), RECT{0, 2, 12, 7}, 0xFFFFFF),
              "............"
              "/.##########."
              "/.##########."
              "/.##########."
              "/............");
    // A steep wide line: every row of its band is one unbroken span.
    c.Fill(0);
    MoveToEx(c.Dc(), 2, 0, nullptr);
    LineTo(c.Dc(), 7, 9);
    for (int y = 0; y < 9; ++y) {
        int transitions = 0;
        for (int x = 1; x < 12; ++x) transitions += (c.At(x, y) != c.At(x - 1, y));
        EXPECT_LE(transitions, 2) << "row " << y;
        EXPECT_NE(c.At(2 + (y * 5) / 9, y), 0u) << "row " << y;
    }
    SelectObject(c.Dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(GdiLines, WidePensFollowAComplexClip) {
    // The clip is two blocks with a gap between them, so its extents cover the gap:
    // the band must stop at the gap, and at the cut corner of the L-shaped block.
    MemoryCanvas c(12, 7, kSentinel);
    const Hrgn clip = CreateRectRgn(0, 0, 4, 7);
    const Hrgn right = CreateRectRgn(7, 0, 12, 3);
    const Hrgn corner = CreateRectRgn(9, 3, 12, 7);
    CombineRgn(right, right, corner, RGN_OR);
    CombineRgn(clip, clip, right, RGN_OR);
    ASSERT_EQ(SelectClipRgn(c.Dc(), clip), COMPLEXREGION);
    const Hgdi pen = CreatePen(PS_SOLID, 3, kInk);
    SelectObject(c.Dc(), pen);
    MoveToEx(c.Dc(), 1, 3, nullptr);
    LineTo(c.Dc(), 11, 3);
    EXPECT_EQ(Picture(c.Pixels(), RECT{0, 0, 12, 7}, kInk),
              "............"
              "/............"
              "/####...#####"
              "/####.....###"
              "/####.....###"
              "/............"
              "/............");
    SelectObject(c.Dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    DeleteObject(clip);
    DeleteObject(right);
    DeleteObject(corner);
}

TEST(GdiLines, HugeCoordinatesOnlyVisitTheVisibleSteps) {
    MemoryCanvas c(10, 10, kSentinel);
    MoveToEx(c.Dc(), -2000000000, 5, nullptr);
    LineTo(c.Dc(), 2000000000, 5);
    EXPECT_TRUE(c.Check(RECT{0, 5, 10, 6}, 0));
    EXPECT_TRUE(c.Check(RECT{0, 0, 10, 5}, kSentinel));
}

}  // namespace
}  // namespace os
