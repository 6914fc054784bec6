/*
 * Runs a platform timer on the applet's window, creating that window on demand, and forwards each
 * tick to OnTimer. The timer's own address is its id, so the static TimerTick recovers the object
 * from the id; a new interval stops and restarts a running timer.
 */
#include "ui/core/ZTimer.h"

#include "platform/window/Window.h"
#include "ui/core/XApplet.h"

namespace ui {

namespace {
constexpr std::int32_t kDefaultInterval = 1000;
}

ZTimer::ZTimer() : Interval(kDefaultInterval) {}

ZTimer::~ZTimer() { SetEnabled(false); }

void ZTimer::SetEnabled(bool enabled) {
    if (enabled == Enabled) return;
    if (enabled) {
        if (Applet == nullptr) return;
        if (!Applet->HandleAllocated() && !Applet->CreateHandle()) return;
        // The callback form of SetTimer sends ticks to TimerTick rather than through the window's
        // procedure.
        TimerId = os::SetTimer(Applet->Handle, reinterpret_cast<std::uintptr_t>(this),
                               static_cast<std::uint32_t>(Interval), &ZTimer::TimerTick);
    } else if (TimerId != 0) {
        if (Applet != nullptr && Applet->HandleAllocated()) os::KillTimer(Applet->Handle, TimerId);
        TimerId = 0;
    }
    Enabled = enabled;
}

void ZTimer::SetInterval(std::int32_t ms) {
    if (ms == Interval) return;
    const bool wasEnabled = Enabled;
    SetEnabled(false);
    Interval = ms;
    SetEnabled(wasEnabled);
}

void ZTimer::SetOnTimer(NotifyEvent event) { OnTimer = event; }

void ZTimer::TimerTick(os::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    auto* timer = reinterpret_cast<ZTimer*>(id);
    // Ticks arriving after the application stopped disable the timer instead of firing.
    if (!AppletRunning) {
        timer->SetEnabled(false);
        return;
    }
    if (timer->OnTimer) timer->OnTimer(timer);
}

}  // namespace ui
