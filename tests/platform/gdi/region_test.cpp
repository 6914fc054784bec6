/*
 * Checks region arithmetic against fixed cases and against a seeded 24 x 24 pixel model, and
 * checks offsetting, equality and point hits. It also checks that deleted handles, null handles
 * and unknown modes give ERROR. Rgn owns each region handle so that the region is deleted when its
 * test ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "platform/gdi/Gdi.h"

namespace os {
namespace {

// Owns a region handle for the length of a test.
struct Rgn {
    Hrgn h;
    // RECT{} gives an empty region, which the random test grows by ORing pieces into it.
    explicit Rgn(RECT r) : h(CreateRectRgn(r.left, r.top, r.right, r.bottom)) {}
    ~Rgn() { DeleteObject(h); }
};

TEST(GdiRegions, CombineAnswersTheKindOfTheResult) {
    struct Case {
        RECT a, b;
        int mode;
        int kind;
        RECT box;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {20, 0, 30, 10}, RGN_AND, NULLREGION, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, RGN_OR, SIMPLEREGION, {0, 0, 20, 10}},  // side by side: one rectangle
        {{0, 0, 10, 10}, {5, 5, 15, 15}, RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {0, 5, 10, 10}, RGN_DIFF, SIMPLEREGION, {0, 0, 10, 5}},
        {{0, 0, 10, 10}, {3, 3, 6, 6}, RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},  // a hole
        {{0, 0, 10, 10}, {0, 0, 10, 10}, RGN_XOR, NULLREGION, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {0, 5, 10, 15}, RGN_XOR, COMPLEXREGION, {0, 0, 10, 15}},
        {{2, 3, 4, 5}, {0, 0, 0, 0}, RGN_COPY, SIMPLEREGION, {2, 3, 4, 5}},
        {{10, 10, 5, 5}, {0, 0, 1, 1}, RGN_COPY, NULLREGION, {0, 0, 0, 0}},  // inverted: empty
    };
    // The destination starts as a stray 1x1 square, so each case shows CombineRgn replacing it
    // rather than merging into it.
    for (const Case& c : cases) {
        Rgn a(c.a), b(c.b), dest(RECT{100, 100, 101, 101});
        EXPECT_EQ(CombineRgn(dest.h, a.h, b.h, c.mode), c.kind) << "mode " << c.mode;
        RECT box;
        // Right edges are exclusive, so {0,0,10,10} OR {10,0,20,10} meets along x = 10 and forms
        // one 20 x 10 rectangle. An empty result answers an all-zero box.
        EXPECT_EQ(GetRgnBox(dest.h, &box), c.kind);
        EXPECT_EQ(box, c.box) << "mode " << c.mode;
    }
}

// A region as a 24 x 24 pixel set.
using Pixels = std::array<std::array<bool, 24>, 24>;

// Seeded random regions combined by every mode, with the destination a separate
// region or one of the sources: the pixels, the kind and the bounding box must
// agree with a pixel model. Rerun one round by narrowing the loop to its number.
TEST(GdiRegions, CombineMatchesAPixelModel) {
    // A fixed seed replays the same 400 rounds on every run. Edges run 0..24, so pixel indices
    // stay inside the model. A rectangle drawn here may be empty or inverted, and then neither the
    // model nor the region gains pixels.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> coord(0, 24), count(1, 4), mode(RGN_AND, RGN_COPY), alias(0, 2);
    for (int round = 0; round < 400; ++round) {
        Pixels inA{}, inB{};
        Rgn a(RECT{}), b(RECT{}), dest(RECT{});
        // Each source is grown by combining it with itself as both destination and first source.
        for (auto [rgn, model] : {std::pair{a.h, &inA}, std::pair{b.h, &inB}}) {
            for (int k = count(rng); k > 0; --k) {
                RECT r{coord(rng), coord(rng), coord(rng), coord(rng)};
                Rgn piece(r);
                CombineRgn(rgn, rgn, piece.h, RGN_OR);
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x) (*model)[y][x] = true;
            }
        }
        const int m = mode(rng);
        const int where = alias(rng);  // 0: separate destination, 1: into a, 2: into b
        // With a or b as the target, CombineRgn overwrites one of its own sources, so it must read
        // both sources before it stores the result.
        const Hrgn target = where == 0 ? dest.h : where == 1 ? a.h : b.h;
        const int kind = CombineRgn(target, a.h, b.h, m);

        Pixels expect{};
        int minX = 24, minY = 24, maxX = -1, maxY = -1, n = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const bool pa = inA[y][x], pb = inB[y][x];
                const bool in = m == RGN_AND ? pa && pb : m == RGN_OR ? pa || pb : m == RGN_XOR ? pa != pb
                              : m == RGN_DIFF ? pa && !pb : pa;
                expect[y][x] = in;
                if (in) {
                    ++n;
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
                // ASSERT_EQ ends the test at the first wrong pixel, and the message names the
                // round to replay.
                ASSERT_EQ(PtInRegion(target, x, y), in) << "round " << round << " at " << x << "," << y;
            }
        }
        // Pixels spanning x 2..4 and y 1..2 give a box of 6, so n = 6 is SIMPLEREGION and n = 5 is
        // COMPLEXREGION.
        const bool fillsBox = n == (maxX - minX + 1) * (maxY - minY + 1);
        const int expectKind = n == 0 ? NULLREGION : fillsBox ? SIMPLEREGION : COMPLEXREGION;
        ASSERT_EQ(kind, expectKind) << "round " << round;
        RECT box;
        GetRgnBox(target, &box);
        const RECT expectBox = n == 0 ? RECT{} : RECT{minX, minY, maxX + 1, maxY + 1};
        ASSERT_EQ(box, expectBox) << "round " << round;
    }
}

TEST(GdiRegions, OffsetEqualAndPointTests) {
    Rgn a(RECT{0, 0, 10, 10}), hole(RECT{2, 2, 4, 4});
    CombineRgn(a.h, a.h, hole.h, RGN_DIFF);
    // The holed square stays complex after the move. Its corner goes to (5, -3), the hole to (7,
    // -1) and the excluded right edge to x = 15.
    EXPECT_EQ(OffsetRgn(a.h, 5, -3), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(a.h, 5, -3));
    EXPECT_FALSE(PtInRegion(a.h, 7, -1)) << "the hole moved along";
    EXPECT_FALSE(PtInRegion(a.h, 15, 0)) << "right edge excluded";

    // Building the same shape in place compares equal. SetRectRgn then drops the hole, and the two
    // differ.
    Rgn b(RECT{5, -3, 15, 7}), bHole(RECT{7, -1, 9, 1});
    CombineRgn(b.h, b.h, bHole.h, RGN_DIFF);
    EXPECT_TRUE(EqualRgn(a.h, b.h));
    EXPECT_TRUE(SetRectRgn(b.h, 5, -3, 15, 7));
    EXPECT_FALSE(EqualRgn(a.h, b.h));

    // Empty regions are equal wherever they were made empty.
    Rgn e1(RECT{0, 0, 1, 1}), e2(RECT{50, 50, 60, 60});
    // Each region is emptied by combining it with itself.
    CombineRgn(e1.h, e1.h, e1.h, RGN_DIFF);
    CombineRgn(e2.h, e2.h, e2.h, RGN_XOR);
    EXPECT_TRUE(EqualRgn(e1.h, e2.h));
}

TEST(GdiRegions, InvalidHandlesGiveError) {
    Rgn a(RECT{0, 0, 5, 5});
    const Hrgn gone = CreateRectRgn(0, 0, 1, 1);
    EXPECT_TRUE(DeleteObject(gone));
    EXPECT_FALSE(DeleteObject(gone));
    // A deleted handle as a source or as the destination gives ERROR, and so does an unknown mode.
    EXPECT_EQ(CombineRgn(a.h, a.h, gone, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(gone, a.h, a.h, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(a.h, a.h, a.h, 6), ERROR);
    EXPECT_EQ(CombineRgn(a.h, a.h, Hrgn{}, RGN_COPY), SIMPLEREGION) << "COPY reads only the first source";
    EXPECT_EQ(OffsetRgn(gone, 1, 1), ERROR);
    RECT box;
    EXPECT_EQ(GetRgnBox(gone, &box), ERROR);
    // RegionOf answers nullptr for a deleted handle but finds the live one.
    EXPECT_EQ(detail::RegionOf(gone), nullptr);
    EXPECT_NE(detail::RegionOf(a.h), nullptr);
}

}  // namespace
}  // namespace os
