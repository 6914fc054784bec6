/*
 * Picks a window's monitor by how much of the window each monitor shows, and trims a monitor to
 * the work area.
 */
#include "platform/base/Monitors.h"

namespace os {

namespace {

long long Area(const RECT& r) {
    return r.IsEmpty() ? 0 : static_cast<long long>(r.Width()) * r.Height();
}

}  // namespace

RECT MonitorHolding(const std::vector<RECT>& monitors, const RECT& r, const RECT& fallback) {
    if (monitors.empty()) return fallback;
    // An empty r is probed as the 1x1 rectangle at its top-left, so a point still finds the
    // monitor that holds it.
    const RECT probe = r.IsEmpty() ? RECT{r.left, r.top, r.left + 1, r.top + 1} : r;
    const RECT* best = &monitors.front();
    long long bestShown = 0;
    for (const RECT& m : monitors) {
        RECT shown;
        const long long area = IntersectRect(&shown, &m, &probe) ? Area(shown) : 0;
        // A tie goes to the smaller monitor only when it shows something; when no monitor shows
        // any part, bestShown stays 0 and the first monitor wins.
        if (area > bestShown || (area == bestShown && area > 0 && Area(m) < Area(*best))) {
            best = &m;
            bestShown = area;
        }
    }
    return *best;
}

RECT UsablePart(const RECT& monitor, const RECT& workArea) {
    RECT part;
    return IntersectRect(&part, &monitor, &workArea) ? part : monitor;
}

}  // namespace os
