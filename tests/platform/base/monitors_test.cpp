// Choosing the monitor that holds a window or a point.
#include <gtest/gtest.h>

#include "platform/base/Monitors.h"

namespace os {
namespace {

TEST(Monitors, TheMonitorShowingMostOfAWindowHoldsIt) {
    // Rectangles are left, top, right, bottom; the two monitors meet at x = 1024, which the seam
    // cases depend on.
    const RECT left{0, 0, 1024, 768}, right{1024, 0, 2048, 768}, whole{0, 0, 2048, 768};
    // This is expected only when the monitor list is empty; a window off every monitor gets the
    // first one listed instead.
    const RECT fallback{0, 0, 640, 480};
    struct Case {
        const char* name;
        std::vector<RECT> monitors;
        RECT window;
        RECT expected;
    } cases[] = {
        {"inside the right one", {left, right}, {1200, 100, 1500, 400}, right},
        {"across the seam, mostly left", {left, right}, {900, 100, 1100, 300}, left},
        {"across the seam, mostly right", {left, right}, {1000, 100, 1300, 300}, right},
        {"the whole screen listed too: the smaller one", {whole, left, right}, {1200, 100, 1500, 400}, right},
        {"an empty rectangle is its top-left pixel", {left, right}, {1500, 300, 1500, 300}, right},
        {"a point on the seam belongs to the right", {left, right}, {1024, 10, 1024, 10}, right},
        {"off every monitor: the first", {right, left}, {5000, 5000, 5100, 5100}, right},
        {"no monitors: the fallback", {}, {10, 10, 20, 20}, fallback},
    };
    // Across the seam the overlap decides: 900..1100 puts 124 columns on the left and 76 on the
    // right, and 1000..1300 puts 24 and 276.
    for (const Case& c : cases) {
        EXPECT_EQ(MonitorHolding(c.monitors, c.window, fallback), c.expected) << c.name;
    }
}

TEST(Monitors, TheUsablePartLeavesOutPanels) {
    // The monitor is cut down to the work area, so a panel 30 high moves the top from 0 to 30.
    const RECT right{1024, 0, 2048, 768};
    // A panel along the top of the whole desktop.
    EXPECT_EQ(UsablePart(right, RECT{0, 30, 2048, 768}), (RECT{1024, 30, 2048, 768}));
    // This work area lies wholly on the left monitor, so it shares nothing with the right one and
    // the whole monitor comes back.
    EXPECT_EQ(UsablePart(right, RECT{0, 0, 1024, 768}), right) << "a work area that misses the monitor";
}

}  // namespace
}  // namespace os
