// The scale the desktop's settings ask for, and logical regions on scaled surfaces.
#include <gtest/gtest.h>

#include "platform/base/DisplayScale.h"
#include "platform/base/Region.h"

namespace os {
namespace {

TEST(DisplayScale, FromTheDesktopsSettings) {
    struct Row {
        const char* gdkScale;
        const char* xftDpi;
        int expected;
    } rows[] = {
        {nullptr, "", 1},        // nothing set
        {nullptr, "96", 1},      // an ordinary screen
        {nullptr, "191.9", 1},   // just below twice 96
        {nullptr, "192", 2},     // a high-DPI screen: twice 96
        {nullptr, "192.0", 2},   // written with a fraction
        {nullptr, "288", 2},     // more than 192 still asks for 2
        {nullptr, "huge", 1},    // not a number
        {"2", "96", 2},          // GDK_SCALE wins over Xft.dpi...
        {"1", "192", 1},         // ...both ways
        {"3", "", 3},            // other whole factors are taken
        {"9", "", kMaxDisplayScale},
        {"0", "192", 2},         // not a usable factor: Xft.dpi decides
        {"1.5", "96", 1},        // not a whole number
        {"", "192", 2},          // set but empty
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ScaleFromSettings(r.gdkScale, r.xftDpi), r.expected)
            << "GDK_SCALE=" << (r.gdkScale ? r.gdkScale : "(unset)") << " Xft.dpi=" << r.xftDpi;
    }
}

TEST(DisplayScale, DivisionRoundsOutwardsAndMultiplicationSaturates) {
    EXPECT_EQ(LogicalCover(RECT{-3, 1, 5, 6}, 2), (RECT{-2, 0, 3, 3}));
    EXPECT_EQ(LogicalCover(RECT{-4, 2, 4, 6}, 2), (RECT{-2, 1, 2, 3}));
    EXPECT_EQ(ScaleUp(RECT{-1, 2, INT32_MAX, INT32_MIN}, 2), (RECT{-2, 4, INT32_MAX, INT32_MIN}));
}

TEST(DisplayScale, ScaledRegionKeepsItsShape) {
    Region r(RECT{0, 0, 4, 2});
    r.Union(RECT{1, 2, 3, 3});  // a T: two bands
    r.Translate(-1, 0);
    r.Scale(2);
    const std::vector<RECT> rects = r.Rects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (RECT{-2, 0, 6, 4}));
    EXPECT_EQ(rects[1], (RECT{0, 4, 4, 6}));
    EXPECT_TRUE(r.Contains(5, 3));
    EXPECT_FALSE(r.Contains(-2, 4));
}

}  // namespace
}  // namespace os
