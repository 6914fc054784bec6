#pragma once
// A headless session with an owner window, and a script of what the user does
// while a modal dialog waits: each step runs once the dialog's queue is empty, with
// the active window (the dialog) at hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/headless/Testing.h"
#include "platform/window/Window.h"
#include "tests/platform/gdi/HandleLeakCheck.h"

namespace os::test {

using Step = std::function<void(Hwnd dialog)>;

class DialogTest : public ::testing::Test {
protected:
    DialogTest();

    Hwnd Owner() const { return owner_; }
    // Runs the steps one by one as the dialog waits for input. When they run out
    // while a dialog is still open, the test fails and the dialog is closed.
    void Script(std::vector<Step> steps);
    // The number of steps that ran.
    int StepsRun() const { return *next_; }

private:
    os::testing::HeadlessSession session_;
    os::testing::HandleLeakCheck handles_;
    Hwnd owner_;
    std::shared_ptr<int> next_ = std::make_shared<int>(0);
};

// Presses and releases a key, as a user types it.
inline Step Press(std::uint8_t key) {
    return [key](Hwnd) { os::testing::PressKey(key); };
}

// Presses a key with a modifier held (VK_CONTROL, VK_SHIFT or VK_MENU for Alt).
inline Step Chord(std::uint8_t modifier, std::uint8_t key) {
    return [modifier, key](Hwnd) {
        os::testing::KeyDown(modifier);
        os::testing::PressKey(key);
        os::testing::KeyUp(modifier);
    };
}

// Types text into the focused window, one key press per character (letters, digits,
// space, '.', '/', '~', '_' and '-'; other bytes as a key that types them).
Step Type(const std::string& text);

}  // namespace os::test
