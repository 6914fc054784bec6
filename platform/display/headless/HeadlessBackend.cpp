/*
 * Keeps what the window layer reports about each top-level window in windows_, keyed by handle,
 * and answers waits for input from the test's step functions. Creation, change and title reports
 * make a record when none exists, while NoteConfigured and Damaged ignore unknown windows.
 * Destruction drops the record and clears focus or capture that pointed at it.
 */
#include "platform/display/headless/HeadlessBackend.h"

namespace os {

void HeadlessBackend::TopLevelCreated(Hwnd window, const TopLevelState& state, std::string_view title) {
    // operator[] creates the record on the first report.
    WindowRecord& r = windows_[window];
    r.state = state;
    r.title = title;
}

void HeadlessBackend::TopLevelChanged(Hwnd window, const TopLevelState& state) {
    WindowRecord& r = windows_[window];
    r.state = state;
    // changeReports counts only TopLevelChanged calls, not creation.
    ++r.changeReports;
}

void HeadlessBackend::SetMonitors(std::vector<RECT> monitors, POINT pointer) {
    monitors_ = std::move(monitors);
    pointer_ = pointer;
    RECT around{};
    for (const RECT& m : monitors_) UnionRect(&around, &around, &m);
    // An empty monitor list leaves the previous screen rectangle in place.
    if (!monitors_.empty()) screen_ = around;
}

void HeadlessBackend::NoteConfigured(Hwnd window, const RECT& clientOnScreen) {
    auto it = windows_.find(window);
    if (it != windows_.end()) it->second.state.client = clientOnScreen;
}

void HeadlessBackend::TitleChanged(Hwnd window, std::string_view title) {
    windows_[window].title = title;
}

void HeadlessBackend::TopLevelDestroyed(Hwnd window) {
    windows_.erase(window);
    // Focus and capture are reset so that tests never read a destroyed window back from Focused or
    // Grabbed.
    if (focused_ == window) focused_ = Hwnd{};
    if (grabbed_ == window) grabbed_ = Hwnd{};
}

void HeadlessBackend::Damaged(Hwnd window, const RECT& clientRect) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    it->second.damage.Union(clientRect);
    ++it->second.damageReports;
}

PumpResult HeadlessBackend::Pump(int timeoutMs) {
    // Looking without waiting finds nothing: input only comes from the tests, which
    // hand it to the host directly.
    if (timeoutMs == 0) {
        if (poll_) poll_();
        return PumpResult::TimedOut;
    }
    // Stalled means nothing will arrive: there is no idle step, or it returned false.
    if (idle_ && idle_()) return PumpResult::Delivered;
    return PumpResult::Stalled;
}

const HeadlessBackend::WindowRecord* HeadlessBackend::Find(Hwnd window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

Region HeadlessBackend::TakeDamage(Hwnd window) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return Region();
    Region d = std::move(it->second.damage);
    // The damage is reset explicitly after the move, so the record starts again from an empty
    // region.
    it->second.damage = Region();
    return d;
}

}  // namespace os
