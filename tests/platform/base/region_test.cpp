/*
 * Checks Region built from rectangles, its union, intersection, difference and exclusive-or
 * against a per-pixel boolean model, and that copy, move and Translate keep the shape. Area sums
 * the pieces that Rects returns, so matching it with a pixel count shows that the pieces do not
 * overlap. Empty regions must compare equal however they became empty.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/base/Region.h"

namespace os {
namespace {

// The product is widened to long before the multiply, and the sum equals the covered pixel count
// only if no two pieces overlap.
long Area(const Region& r) {
    long a = 0;
    for (const RECT& b : r.Rects()) a += static_cast<long>(b.Width()) * b.Height();
    return a;
}

TEST(Region, EmptyAndInvertedRectanglesGiveEmptyRegions) {
    // A zero width (left == right) and an inverted rectangle (right < left) both give an empty
    // region.
    EXPECT_TRUE(Region(RECT{5, 5, 5, 9}).IsEmpty());
    EXPECT_TRUE(Region(RECT{5, 5, 2, 9}).IsEmpty());
    Region r(RECT{0, 0, 4, 4});
    // Intersecting with an inverted rectangle empties the region.
    r.Intersect(RECT{10, 10, 5, 5});
    EXPECT_TRUE(r.IsEmpty());
}

// Seeded random rectangles: the set operations must agree with a pixel-by-pixel
// model, and the pieces must never overlap (areas add up to the pixel count).
TEST(Region, SetOperationsMatchPixelModel) {
    // A fixed seed makes every round repeat exactly, so "round N" in a failure can be reproduced.
    std::mt19937 rng(1234);
    // Coordinates run 0..24 because right and bottom are exclusive, so covered pixels stay within
    // the 24x24 grid; draws with left >= right or top >= bottom give empty rectangles, which
    // PtInRect also treats as containing nothing.
    std::uniform_int_distribution<int> coord(0, 24);
    for (int round = 0; round < 300; ++round) {
        Region a, b;
        bool inA[24][24] = {}, inB[24][24] = {};
        for (int k = 0; k < 4; ++k) {
            RECT ra{coord(rng), coord(rng), coord(rng), coord(rng)};
            RECT rb{coord(rng), coord(rng), coord(rng), coord(rng)};
            a.Union(ra);
            b.Union(rb);
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) {
                    inA[y][x] |= PtInRect(&ra, POINT{x, y});
                    inB[y][x] |= PtInRect(&rb, POINT{x, y});
                }
        }
        // Each operation works on its own copy of a, so all four start from the same shape.
        Region u(a), i(a), d(a), x(a);
        u.Union(b);
        i.Intersect(b);
        d.Subtract(b);
        x.Xor(b);
        long nu = 0, ni = 0, nd = 0, nx = 0;
        for (int y = 0; y < 24; ++y)
            for (int xx = 0; xx < 24; ++xx) {
                const bool pa = inA[y][xx], pb = inB[y][xx];
                ASSERT_EQ(u.Contains(xx, y), pa || pb) << "round " << round;
                ASSERT_EQ(i.Contains(xx, y), pa && pb) << "round " << round;
                ASSERT_EQ(d.Contains(xx, y), pa && !pb) << "round " << round;
                ASSERT_EQ(x.Contains(xx, y), pa != pb) << "round " << round;
                nu += pa || pb;
                ni += pa && pb;
                nd += pa && !pb;
                nx += pa != pb;
            }
        // Equal areas mean the pieces do not overlap, because any overlap would be counted twice.
        EXPECT_EQ(Area(u), nu);
        EXPECT_EQ(Area(i), ni);
        EXPECT_EQ(Area(d), nd);
        EXPECT_EQ(Area(x), nx);
    }
}

TEST(Region, CopyMoveAndTranslateKeepTheShape) {
    Region a(RECT{0, 0, 10, 10});
    // Removing the 2x2 hole at (2,2)-(4,4) leaves a shape that is no longer one rectangle.
    a.Subtract(RECT{2, 2, 4, 4});
    Region copy(a);
    Region moved(std::move(a));
    EXPECT_TRUE(copy.Equals(moved));
    EXPECT_FALSE(moved.IsRectangle());
    // Shifting by (5,-3) moves the extents from {0,0,10,10} to {5,-3,15,7}; the hole's corner
    // (2,2) lands at (7,-1), and the old origin lands at (5,-3).
    moved.Translate(5, -3);
    EXPECT_EQ(moved.Extents(), (RECT{5, -3, 15, 7}));
    EXPECT_FALSE(moved.Contains(7, -1));
    EXPECT_TRUE(moved.Contains(5, -3));
}

TEST(Region, EmptyRegionsAreEqualWhereverTheyWereEmptied) {
    Region a(RECT{0, 0, 4, 4}), b(RECT{50, 60, 70, 80});
    a.Subtract(RECT{0, 0, 4, 4});
    b.Intersect(RECT{0, 0, 1, 1});
    // An empty region keeps no trace of where it was, so it equals a default-constructed Region.
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a.Equals(Region()));
    EXPECT_FALSE(a.Equals(Region(RECT{0, 0, 1, 1})));
}

}  // namespace
}  // namespace os
