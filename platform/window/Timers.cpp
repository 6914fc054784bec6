// Window-bound timers. A timer does not pile up ticks: however late the queue looks
// at it, a due timer gives one WM_TIMER and is due again a period after that.
#include <algorithm>

#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

using detail::System;
using detail::Timer;
using detail::WindowSystem;

namespace detail {

Timer* WindowSystem::DueTimer(const QueueFilter& filter, std::uint32_t now) {
    Timer* best = nullptr;
    for (Timer& t : timers) {
        if (!TimeReached(now, t.due) || !filter.Accepts(t.window, WM_TIMER)) continue;
        // The timer that is overdue longest goes first.
        if (best == nullptr || static_cast<std::int32_t>(t.due - best->due) < 0) best = &t;
    }
    return best;
}

void WindowSystem::KillTimersOf(Hwnd h) {
    std::erase_if(timers, [&](const Timer& t) { return t.window == h; });
}

int WindowSystem::MillisecondsToNextTimer(const QueueFilter& filter) {
    const std::uint32_t now = clock->NowMs();
    bool any = false;
    std::int32_t nearest = 0;
    for (const Timer& t : timers) {
        if (!filter.Accepts(t.window, WM_TIMER)) continue;
        const auto wait = static_cast<std::int32_t>(t.due - now);
        nearest = any ? std::min(nearest, wait) : wait;
        any = true;
    }
    return any ? std::max(nearest, 0) : -1;
}

std::uintptr_t WindowSystem::SetTimer(Hwnd window, std::uintptr_t id, std::uint32_t periodMs, TimerProc procedure) {
    // An id of 0 could not be told from the failure answer.
    if (Find(window) == nullptr || id == 0) return 0;
    const std::uint32_t period = std::max(periodMs, kMinimumTimerPeriodMs);
    const std::uint32_t due = clock->NowMs() + period;
    for (Timer& t : timers) {
        if (t.window == window && t.id == id) {
            t.period = period;
            t.due = due;
            t.proc = procedure;
            return id;
        }
    }
    timers.push_back(Timer{window, id, period, due, procedure});
    return id;
}

const Timer* WindowSystem::FindTimer(Hwnd window, std::uintptr_t id) const {
    for (const Timer& t : timers) {
        if (t.window == window && t.id == id) return &t;
    }
    return nullptr;
}

bool WindowSystem::KillTimer(Hwnd window, std::uintptr_t id) {
    return std::erase_if(timers, [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

}  // namespace detail

std::uintptr_t SetTimer(Hwnd window, std::uintptr_t id, std::uint32_t periodMs, TimerProc procedure) {
    return System().SetTimer(window, id, periodMs, procedure);
}

bool KillTimer(Hwnd window, std::uintptr_t id) {
    return System().KillTimer(window, id);
}

}  // namespace os
