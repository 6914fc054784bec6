#pragma once
// A headless session with a window class whose procedure records every message it
// receives, and lets a test change the answer to chosen messages.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/display/headless/Testing.h"
#include "platform/window/Window.h"

namespace os::test {

struct Received {
    Hwnd window;
    std::uint32_t message = 0;
    Wparam wParam = 0;
    Lparam lParam = 0;
};

// Answers a message in place of the default processing when it returns a value.
using Reaction = std::function<std::optional<Lresult>(Hwnd, std::uint32_t, Wparam, Lparam)>;

class WindowTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kFrameStyle = WS_OVERLAPPEDWINDOW;

    WindowTest();
    ~WindowTest() override;

    // A top-level window of the recording class ("Recorder"; "RecorderDbl" asks for
    // double clicks). The rectangle is the window rectangle.
    Hwnd Make(const char* title = "W", std::uint32_t style = kFrameStyle | WS_VISIBLE, RECT r = {100, 100, 500, 400},
              Hwnd owner = Hwnd{}, const char* className = "Recorder");

    // The messages received so far (of one window, or of all), in order.
    std::vector<Received> Of(Hwnd window) const;
    std::vector<std::uint32_t> Numbers(Hwnd window, std::initializer_list<std::uint32_t> only = {}) const;
    void Forget() { log_.clear(); }

    void React(Reaction r) { reaction_ = std::move(r); }

private:
    static Lresult Procedure(Hwnd w, std::uint32_t m, Wparam wp, Lparam lp);
    static WindowTest* current_;

    os::testing::HeadlessSession session_;
    std::vector<Received> log_;
    Reaction reaction_;
};

}  // namespace os::test
