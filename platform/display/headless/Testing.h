#pragma once
// Driving the window system without a screen: a session on the headless backend
// with a fake clock, input as a user would give it, running the queue until
// nothing is left, time that passes only when told to, and what the display would
// show (window titles, states and client pixels).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Surface.h"
#include "platform/display/headless/FakeClock.h"
#include "platform/display/headless/HeadlessBackend.h"
#include "platform/window/Window.h"

namespace os::testing {

// A fresh window system on the headless backend for the length of a scope; the
// windows still alive at the end are dropped without messages. One at a time.
// Windows and bitmaps are made at the given display scale (device pixels per logical
// pixel); 0 takes it from the environment variable OS_HEADLESS_SCALE, or 1. The
// scale goes back to 1 when the session ends.
class HeadlessSession {
public:
    explicit HeadlessSession(int scale = 0);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;
};

// The running session's backend and clock (the program aborts without a session).
HeadlessBackend& Backend();
FakeClock& Clock();

// ---- Mouse, at client coordinates of any window (child or top-level) -------------
void MouseMove(Hwnd window, POINT client);
void MouseDown(Hwnd window, POINT client, MouseButton button = MouseButton::Left);
void MouseUp(Hwnd window, POINT client, MouseButton button = MouseButton::Left);
void Click(Hwnd window, POINT client, MouseButton button = MouseButton::Left);
// Turns the wheel by `notches` with the pointer at the point: positive away from the
// user (what scrolls up), each notch WHEEL_DELTA.
void MouseWheel(Hwnd window, POINT client, int notches);
// ---- Mouse, at screen coordinates: over the topmost shown window there --------------
// (or the capture window's, which gets everything). Nothing happens over no window.
void MouseMoveOnScreen(POINT screen);
void MouseDownOnScreen(POINT screen, MouseButton button = MouseButton::Left);
void MouseUpOnScreen(POINT screen, MouseButton button = MouseButton::Left);

// ---- Keys, to whatever holds the focus --------------------------------------------
// Without a text, a key types what it types on a US keyboard with the Shift and
// Ctrl keys held right now (see TypedText).
void KeyDown(std::uint8_t key);
void KeyDown(std::uint8_t key, std::string_view text);
void KeyRepeat(std::uint8_t key);
void KeyUp(std::uint8_t key);
void PressKey(std::uint8_t key);  // down and up
// Letters (Ctrl+letter: the control character 1 to 26), digits, space, Enter "\r",
// Backspace "\b", Tab "\t", Escape "\x1b"; other keys type nothing.
std::string TypedText(std::uint8_t key, bool shift, bool ctrl);

// ---- The queue and time ----------------------------------------------------------------
// Translates and dispatches every message that is waiting (paints and due timers
// included) until none is left; answers how many. A quit request stops it and stays
// queued. More than `limit` messages abort the program: something keeps the queue
// busy for ever.
int RunUntilIdle(int limit = 100000);
// Moves the clock forward by ms, stopping at every moment a timer falls due on the
// way to run the queue there.
void AdvanceTime(std::uint32_t ms);
// What GetMessage does when its queue is empty (a modal loop, say): calls the step,
// which injects input, moves the clock or posts something, and answers false when it
// has nothing more. A wait that nothing can end aborts the program with a message.
void WhenIdle(std::function<bool()> step);

// What the display does whenever a busy program looks at it without waiting (the
// clock must move for the window system to look: see FakeClock::PassOnEveryRead).
void WhenPolled(std::function<void()> step);

// ---- What the display shows ----------------------------------------------------------------
struct TopLevel {
    Hwnd window;
    std::string title;
    TopLevelState state;
};
// Every top-level window in creation order, shown or not.
std::vector<TopLevel> TopLevelWindows();
// The client pixels of a top-level window (0x00RRGGBB); nullptr for no window.
const Surface* ClientPixels(Hwnd window);

// ---- The user at the window frame -----------------------------------------------------------
// Drags the frame so that the window rectangle becomes r (screen coordinates).
void UserMovesWindow(Hwnd window, const RECT& r);
void UserCloses(Hwnd window);
void UserMinimizes(Hwnd window);
void UserRestores(Hwnd window);
void UserFocuses(Hwnd window, bool focused);
// Another program drops these files at a client point of the window.
void UserDropsFiles(Hwnd window, POINT client, std::vector<std::string> paths);

}  // namespace os::testing
