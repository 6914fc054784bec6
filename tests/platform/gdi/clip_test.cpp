/*
 * Tests how a context's clip region is selected, combined, narrowed and read back, and that
 * drawing stays inside it. Each test builds a MemoryCanvas filled with a sentinel colour, sets a
 * clip, paints the whole surface, then checks which pixels changed. GetClipRgn copies the current
 * clip into a caller-owned region, so tests that read the clip back keep an output Rgn for it. The
 * last test runs every drawing operation against every clip in a table and compares pixels with
 * PtInRegion.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MemoryCanvas.h"

namespace os {
namespace {

using test::MemoryCanvas;

constexpr COLORREF kSentinel = RGB(0x12, 0x34, 0x56);

// Owns a rectangular region and deletes it when the test's scope ends; RECT{} gives an empty
// region, used here as the output buffer for GetClipRgn.
struct Rgn {
    Hrgn h;
    explicit Rgn(RECT r) : h(CreateRectRgn(r.left, r.top, r.right, r.bottom)) {}
    ~Rgn() { DeleteObject(h); }
};

TEST(GdiClip, GetClipRgnTellsWhetherAClipIsSelected) {
    MemoryCanvas c(20, 20);
    Rgn r(RECT{1, 2, 3, 4}), out(RECT{});
    // GetClipRgn returns 0 while no clip is selected, 1 once one is (copying it into the output
    // region), and -1 for an unknown context or a null output region.
    EXPECT_EQ(GetClipRgn(c.Dc(), out.h), 0);
    EXPECT_EQ(SelectClipRgn(c.Dc(), r.h), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(c.Dc(), out.h), 1);
    EXPECT_TRUE(EqualRgn(out.h, r.h));
    // Selecting a null region removes the clip, yet still reports SIMPLEREGION, because the whole
    // surface is then drawable.
    EXPECT_EQ(SelectClipRgn(c.Dc(), Hrgn{}), SIMPLEREGION) << "back to the whole surface";
    EXPECT_EQ(GetClipRgn(c.Dc(), out.h), 0);
    EXPECT_EQ(GetClipRgn(Hdc{4242}, out.h), -1);
    EXPECT_EQ(GetClipRgn(c.Dc(), Hrgn{}), -1);
}

TEST(GdiClip, SelectedClipIsACopy) {
    MemoryCanvas c(10, 10, kSentinel);
    Rgn r(RECT{0, 0, 5, 5});
    SelectClipRgn(c.Dc(), r.h);
    // The region is widened after it was selected, but the fill still stops at the 5x5 square, so
    // the context must hold its own copy.
    SetRectRgn(r.h, 0, 0, 10, 10);
    RECT all{0, 0, 10, 10};
    FillRect(c.Dc(), &all, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(c.Check(RECT{0, 0, 5, 5}, 0));
    EXPECT_TRUE(c.Check(RECT{5, 0, 10, 10}, kSentinel));
}

TEST(GdiClip, CombiningWithoutAClipStartsFromTheWholeSurface) {
    struct Case {
        const char* name;
        int mode;
        bool withRegion;
        int kind;
        // For "or" and "copy null" the clip becomes the whole surface, so outside is an empty
        // rectangle and has no pixel to check.
        RECT inside, outside;  // a pixel of each, as 1x1 rectangles
    } cases[] = {
        {"and", RGN_AND, true, SIMPLEREGION, {3, 3, 4, 4}, {8, 8, 9, 9}},
        {"diff", RGN_DIFF, true, COMPLEXREGION, {8, 8, 9, 9}, {3, 3, 4, 4}},
        {"or", RGN_OR, true, SIMPLEREGION, {8, 8, 9, 9}, {}},
        {"xor", RGN_XOR, true, COMPLEXREGION, {8, 8, 9, 9}, {3, 3, 4, 4}},
        {"copy null", RGN_COPY, false, SIMPLEREGION, {8, 8, 9, 9}, {}},
    };
    for (const Case& k : cases) {
        MemoryCanvas c(10, 10, kSentinel);
        Rgn r(RECT{2, 2, 6, 6});
        // With no clip yet, the 10x10 surface is the left operand: AND with the 2..6 square leaves
        // that square, DIFF and XOR leave the surface minus it (complex), and OR or a null COPY
        // leave the whole surface.
        EXPECT_EQ(ExtSelectClipRgn(c.Dc(), k.withRegion ? r.h : Hrgn{}, k.mode), k.kind) << k.name;
        RECT all{0, 0, 10, 10};
        FillRect(c.Dc(), &all, GetStockObject(BLACK_BRUSH));
        EXPECT_TRUE(c.Check(k.inside, 0)) << k.name;
        EXPECT_TRUE(c.Check(k.outside, kSentinel)) << k.name;
    }
    MemoryCanvas c(4, 4);
    // AND and DIFF have nothing to combine with when given a null region, so they fail with ERROR.
    EXPECT_EQ(ExtSelectClipRgn(c.Dc(), Hrgn{}, RGN_AND), ERROR);
    EXPECT_EQ(ExtSelectClipRgn(c.Dc(), Hrgn{}, RGN_DIFF), ERROR);
}

TEST(GdiClip, ExcludeAndIntersectClipRectNarrowTheClip) {
    MemoryCanvas c(10, 10, kSentinel);
    EXPECT_EQ(IntersectClipRect(c.Dc(), 1, 1, 9, 9), SIMPLEREGION);
    // Cutting a hole out of the 1..9 rectangle leaves a region that no single rectangle describes,
    // hence COMPLEXREGION.
    EXPECT_EQ(ExcludeClipRect(c.Dc(), 3, 3, 5, 5), COMPLEXREGION);
    EXPECT_EQ(ExcludeClipRect(c.Dc(), 0, 0, 0, 0), COMPLEXREGION) << "an empty rectangle excludes nothing";
    Rgn got(RECT{});
    ASSERT_EQ(GetClipRgn(c.Dc(), got.h), 1);
    EXPECT_TRUE(PtInRegion(got.h, 1, 1));
    // (3,4) is in the excluded hole; (9,1) lies outside because the intersected right edge 9 is
    // exclusive.
    EXPECT_FALSE(PtInRegion(got.h, 3, 4));
    EXPECT_FALSE(PtInRegion(got.h, 9, 1));
    // Intersecting with exactly the hole leaves no pixel at all, so the clip becomes NULLREGION.
    EXPECT_EQ(IntersectClipRect(c.Dc(), 3, 3, 5, 5), NULLREGION);
    RECT all{0, 0, 10, 10};
    FillRect(c.Dc(), &all, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(c.Check(all, kSentinel)) << "an empty clip draws nothing";
}

// Every drawing operation against a table of clips. The surface is refilled with
// the sentinel before each step, each operation covers the whole surface, and then
// every pixel must have changed exactly where the clip is.
TEST(GdiClip, EveryOperationStaysInsideTheClip) {
    constexpr int W = 24, H = 16;
    // Factories, so each clip is a fresh region; the last is empty because its left and right
    // edges are both 5.
    const std::function<Hrgn()> clips[] = {
        [] { return CreateRectRgn(3, 2, 17, 11); },
        [] {  // a frame with a hole
            Hrgn r = CreateRectRgn(2, 2, 20, 14), hole = CreateRectRgn(6, 5, 12, 9);
            CombineRgn(r, r, hole, RGN_DIFF);
            DeleteObject(hole);
            return r;
        },
        [] {  // two separate bands and a region reaching outside the surface
            // Parts of this clip lie at negative x and past 24x16, so operations must also respect
            // the surface bounds.
            Hrgn r = CreateRectRgn(-5, 0, 4, 3), b = CreateRectRgn(10, 8, 40, 30);
            CombineRgn(r, r, b, RGN_OR);
            DeleteObject(b);
            return r;
        },
        [] { return CreateRectRgn(5, 5, 5, 9); },  // empty
    };
    MemoryCanvas source(W, H, RGB(0xAA, 0xBB, 0xCC));
    // Each operation reaches every pixel of the surface, some from beyond its edges, and turns it
    // into a colour other than the sentinel.
    const std::pair<const char*, std::function<void(Hdc)>> ops[] = {
        {"FillRect", [](Hdc dc) { RECT r{-1, -1, W + 1, H + 1}; FillRect(dc, &r, GetStockObject(BLACK_BRUSH)); }},
        {"FillRgn", [](Hdc dc) {
             Hrgn r = CreateRectRgn(0, 0, W, H);
             FillRgn(dc, r, GetStockObject(WHITE_BRUSH));
             DeleteObject(r);
         }},
        {"InvertRect", [](Hdc dc) { RECT r{0, 0, W, H}; InvertRect(dc, &r); }},
        {"DSTINVERT", [](Hdc dc) { BitBlt(dc, 0, 0, W, H, Hdc{}, 0, 0, DSTINVERT); }},
        {"SRCCOPY", [&source](Hdc dc) { BitBlt(dc, 0, 0, W, H, source.Dc(), 0, 0, SRCCOPY); }},
        {"LineTo", [](Hdc dc) {
             for (int y = 0; y < H; ++y) {
                 MoveToEx(dc, -3, y, nullptr);
                 LineTo(dc, W + 3, y);
             }
         }},
        {"SetPixel", [](Hdc dc) {
             for (int y = 0; y < H; ++y)
                 for (int x = 0; x < W; ++x) SetPixel(dc, x, y, RGB(1, 1, 1));
         }},
        {"ExtTextOut opaque", [](Hdc dc) {
             RECT r{0, 0, W, H};
             // Empty text with ETO_OPAQUE paints only the background rectangle.
             ExtTextOut(dc, 0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
         }},
    };
    MemoryCanvas c(W, H);
    for (std::size_t k = 0; k < std::size(clips); ++k) {
        const Hrgn clip = clips[k]();
        for (const auto& [name, op] : ops) {
            c.Fill(kSentinel);
            // The clip is selected anew for each operation and removed after it, so no operation
            // inherits a clip left by another.
            SelectClipRgn(c.Dc(), clip);
            op(c.Dc());
            SelectClipRgn(c.Dc(), Hrgn{});
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    ASSERT_EQ(c.At(x, y) != kSentinel, PtInRegion(clip, x, y))
                        << name << ", clip " << k << ", pixel " << x << "," << y;
                }
            }
        }
        // The region is deleted only after every operation, as PtInRegion still reads it in the
        // check above.
        DeleteObject(clip);
    }
}

}  // namespace
}  // namespace os
