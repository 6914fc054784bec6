#pragma once
// The backend without a screen: windows exist only as records and surfaces in
// memory, nothing happens unless a test makes it happen. Tests drive it through
// os::testing (Testing.h); this class keeps what the window system told it, so that
// tests can read it back.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Monitors.h"
#include "platform/base/Region.h"
#include "platform/window/Backend.h"

namespace os {

class HeadlessBackend final : public Backend {
public:
    struct WindowRecord {
        TopLevelState state;
        std::string title;
        Region damage;        // client pixels reported changed since the last TakeDamage
        int damageReports = 0;
        int changeReports = 0;  // TopLevelChanged calls
    };

    void Attach(BackendHost* host) override { host_ = host; }
    RECT ScreenRect() override { return screen_; }
    RECT MonitorAreaOf(const RECT& r) override { return MonitorHolding(monitors_, r, screen_); }
    RECT MonitorAreaAtPointer() override {
        return MonitorHolding(monitors_, RECT{pointer_.x, pointer_.y, pointer_.x, pointer_.y}, screen_);
    }
    void TopLevelCreated(Hwnd window, const TopLevelState& state, std::string_view title) override;
    void TopLevelChanged(Hwnd window, const TopLevelState& state) override;
    void TitleChanged(Hwnd window, std::string_view title) override;
    void TopLevelDestroyed(Hwnd window) override;
    void Damaged(Hwnd window, const RECT& clientRect) override;
    PumpResult Pump(int timeoutMs) override;
    void Activate(Hwnd window) override { focused_ = window; }
    void SetCapture(Hwnd window) override { grabbed_ = window; }
    void SetCursor(Hcursor cursor) override { cursor_ = cursor; }

    BackendHost* Host() const { return host_; }
    const std::map<Hwnd, WindowRecord>& Windows() const { return windows_; }
    const WindowRecord* Find(Hwnd window) const;
    // The display itself moved or sized the window (the user dragged its frame).
    void NoteConfigured(Hwnd window, const RECT& clientOnScreen);
    // The damage reported for the window since the last call, which clears it.
    Region TakeDamage(Hwnd window);
    Hwnd Focused() const { return focused_; }
    Hwnd Grabbed() const { return grabbed_; }
    Hcursor Cursor() const { return cursor_; }

    // What a wait for input does: the step may inject input, advance the clock or
    // post messages, and answers false when it has nothing more to give. Without a
    // step every wait is a stall.
    void SetIdleStep(std::function<bool()> step) { idle_ = std::move(step); }
    // Called whenever the window system looks for input without waiting, as a long
    // operation does while it pumps messages.
    void SetPollStep(std::function<void()> step) { poll_ = std::move(step); }

    // A desktop of several monitors with the pointer somewhere on it; the screen is
    // then the rectangle around them. Without this call there is one 1024 x 768 monitor.
    void SetMonitors(std::vector<RECT> monitors, POINT pointer);

private:
    BackendHost* host_ = nullptr;
    RECT screen_{0, 0, 1024, 768};
    std::vector<RECT> monitors_;
    POINT pointer_{0, 0};
    std::map<Hwnd, WindowRecord> windows_;
    Hwnd focused_;
    Hwnd grabbed_;
    Hcursor cursor_;
    std::function<bool()> idle_;
    std::function<void()> poll_;
};

}  // namespace os
