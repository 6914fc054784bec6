/*
 * Drives a window system started on the headless backend, for tests. HeadlessSession stores the
 * backend and fake clock in file-level pointers, then hands ownership of both to
 * StartWindowSystem; the destructor stops the system and clears the pointers. The helpers reach
 * the session through those pointers and abort through Fail when there is none. Mouse helpers turn
 * a point into a top-level window and a point in its client area before calling the host, and key
 * helpers send to the active window. RunUntilIdle and AdvanceTime then dispatch what that input
 * and due timers have queued.
 */
#include "platform/display/headless/Testing.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/DisplayScale.h"
#include "platform/window/ClientSurface.h"
#include "platform/window/SystemAccess.h"

namespace os::testing {

namespace {

// Non-owning: the window system owns both objects during a session. Null outside a session, which
// is how the constructor refuses a second one.
HeadlessBackend* g_backend = nullptr;
FakeClock* g_clock = nullptr;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "os::testing: %s\n", what);
    std::abort();
}

BackendHost& Host() {
    if (g_backend == nullptr || g_backend->Host() == nullptr) Fail("no headless session is running");
    return *g_backend->Host();
}

// The top-level window of `window` and the point in its client coordinates.
bool ToTopLevel(Hwnd window, POINT client, Hwnd* top, POINT* topClient) {
    const Hwnd t = detail::TopLevelOf(window);
    // A window with no top-level gets no input, and the call does nothing.
    if (!t) return false;
    POINT p = client;
    // Going through screen coordinates maps a child's client point into its top-level's client
    // area. For a child whose client area starts at (10,20) in the top-level's client area, (5,5)
    // becomes (15,25).
    ClientToScreen(window, &p);
    ScreenToClient(t, &p);
    *top = t;
    *topClient = p;
    return true;
}

// The top-level window that gets the pointer at this screen point, and the point
// in its client coordinates.
bool AtScreen(POINT screen, Hwnd* top, POINT* topClient) {
    const Hwnd t = detail::TopLevelAtScreen(screen);
    if (!t) return false;
    POINT p = screen;
    ScreenToClient(t, &p);
    *top = t;
    *topClient = p;
    return true;
}

bool Held(std::uint8_t key) { return detail::IsHeldOnArrival(key); }

}  // namespace

HeadlessSession::HeadlessSession(int scale) {
    if (g_backend != nullptr) Fail("a headless session is running already");
    // 0 reads the scale from the environment, and 1 is used when the variable is unset.
    if (scale == 0) {
        const char* given = std::getenv("OS_HEADLESS_SCALE");
        scale = given != nullptr ? std::atoi(given) : 1;
    }
    // The scale is set before the backend exists, so every window and bitmap of the session is
    // made at it.
    SetDisplayScale(scale);
    auto backend = std::make_unique<HeadlessBackend>();
    auto clock = std::make_unique<FakeClock>();
    // The pointers are taken before the unique_ptrs are moved away, after which get() would give
    // null.
    g_backend = backend.get();
    g_clock = clock.get();
    StartWindowSystem(std::move(backend), std::move(clock));
}

HeadlessSession::~HeadlessSession() {
    // The window system, which owns both objects, is stopped first. The pointers would then
    // dangle, so they are cleared.
    StopWindowSystem();
    g_backend = nullptr;
    g_clock = nullptr;
    SetDisplayScale(1);
}

HeadlessBackend& Backend() {
    if (g_backend == nullptr) Fail("no headless session is running");
    return *g_backend;
}

FakeClock& Clock() {
    if (g_clock == nullptr) Fail("no headless session is running");
    return *g_clock;
}

void MouseMove(Hwnd window, POINT client) {
    Hwnd top;
    POINT p;
    if (ToTopLevel(window, client, &top, &p)) Host().MouseMoved(top, p);
}

void MouseDown(Hwnd window, POINT client, MouseButton button) {
    Hwnd top;
    POINT p;
    if (ToTopLevel(window, client, &top, &p)) Host().MouseButton(top, button, true, p);
}

void MouseUp(Hwnd window, POINT client, MouseButton button) {
    Hwnd top;
    POINT p;
    if (ToTopLevel(window, client, &top, &p)) Host().MouseButton(top, button, false, p);
}

void Click(Hwnd window, POINT client, MouseButton button) {
    MouseDown(window, client, button);
    MouseUp(window, client, button);
}

void MouseWheel(Hwnd window, POINT client, int notches) {
    Hwnd top;
    POINT p;
    // One notch is WHEEL_DELTA, so -2 notches send -2 * WHEEL_DELTA, which scrolls down.
    if (ToTopLevel(window, client, &top, &p)) Host().MouseWheel(top, notches * WHEEL_DELTA, p);
}

void MouseMoveOnScreen(POINT screen) {
    Hwnd top;
    POINT p;
    if (AtScreen(screen, &top, &p)) Host().MouseMoved(top, p);
}

void MouseDownOnScreen(POINT screen, MouseButton button) {
    Hwnd top;
    POINT p;
    if (AtScreen(screen, &top, &p)) Host().MouseButton(top, button, true, p);
}

void MouseUpOnScreen(POINT screen, MouseButton button) {
    Hwnd top;
    POINT p;
    if (AtScreen(screen, &top, &p)) Host().MouseButton(top, button, false, p);
}

std::string TypedText(std::uint8_t key, bool shift, bool ctrl) {
    if (key >= 'A' && key <= 'Z') {
        // Ctrl wins over Shift. 'C' gives character 3, and 'A' through 'Z' give 1 through 26.
        if (ctrl) return std::string(1, static_cast<char>(key - 'A' + 1));
        return std::string(1, static_cast<char>(shift ? key : key - 'A' + 'a'));
    }
    if (key >= '0' && key <= '9') {
        // Indexed by digit along the US top row: Shift+'1' gives '!', and Shift+'0' gives ')'.
        static const char shifted[] = ")!@#$%^&*(";
        return std::string(1, shift ? shifted[key - '0'] : static_cast<char>(key));
    }
    switch (key) {
    case VK_SPACE: return " ";
    case VK_RETURN: return "\r";
    case VK_BACK: return "\b";
    case VK_TAB: return "\t";
    case VK_ESCAPE: return "\x1b";
    default: return "";
    }
}

void KeyDown(std::uint8_t key) {
    KeyDown(key, TypedText(key, Held(VK_SHIFT), Held(VK_CONTROL)));
}

void KeyDown(std::uint8_t key, std::string_view text) {
    // A key already held when this one arrives is reported as a repeat, not a second press.
    Host().Key(GetActiveWindow(), key, Held(key) ? KeyAction::Repeat : KeyAction::Press, text);
}

void KeyRepeat(std::uint8_t key) {
    Host().Key(GetActiveWindow(), key, KeyAction::Repeat, TypedText(key, Held(VK_SHIFT), Held(VK_CONTROL)));
}

void KeyUp(std::uint8_t key) {
    Host().Key(GetActiveWindow(), key, KeyAction::Release, {});
}

void PressKey(std::uint8_t key) {
    KeyDown(key);
    KeyUp(key);
}

int RunUntilIdle(int limit) {
    int count = 0;
    MSG m;
    // An empty Hwnd takes messages of every window as well as posted thread messages.
    while (PeekMessage(&m, Hwnd{}, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            // The quit request is posted again so that it stays queued for the program's own loop,
            // and the loop stops so it cannot take it a second time.
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
        if (++count > limit) Fail("RunUntilIdle: the queue never runs empty (a window that never validates?)");
    }
    return count;
}

void AdvanceTime(std::uint32_t ms) {
    FakeClock& clock = Clock();
    const std::uint32_t end = clock.NowMs() + ms;
    RunUntilIdle();
    // With the clock at 1000 and ms 50, end is 1050. If a timer falls due in 20, the clock moves
    // to 1020 and the queue runs. If the next one is due in 40, at 1060, that is past the end, so
    // the loop stops.
    for (;;) {
        // The next moment a timer falls due, if it comes before the end.
        const int wait = detail::MillisecondsToNextTimer();
        if (wait < 0 || !TimeReached(end, clock.NowMs() + static_cast<std::uint32_t>(wait))) break;
        clock.Advance(static_cast<std::uint32_t>(wait));
        RunUntilIdle();
        if (wait == 0 && detail::MillisecondsToNextTimer() == 0) break;  // a quit request holds the queue
    }
    // The clock always ends exactly ms later, whether or not the last timer stopped short of the
    // end.
    clock.Set(end);
    RunUntilIdle();
}

void WhenIdle(std::function<bool()> step) {
    Backend().SetIdleStep(std::move(step));
}

void WhenPolled(std::function<void()> step) {
    Backend().SetPollStep(std::move(step));
}

std::vector<TopLevel> TopLevelWindows() {
    std::vector<TopLevel> list;
    const HeadlessBackend& b = Backend();
    for (const Hwnd w : detail::WindowsInCreationOrder()) {
        // Only windows the backend keeps a record of are listed.
        if (const HeadlessBackend::WindowRecord* r = b.Find(w)) list.push_back(TopLevel{w, r->title, r->state});
    }
    return list;
}

const Surface* ClientPixels(Hwnd window) {
    // TopLevelOf gives the window itself only for a top-level window.
    if (detail::TopLevelOf(window) != window) return nullptr;  // no window, or a child
    return detail::ClientSurface(window, nullptr);
}

void UserMovesWindow(Hwnd window, const RECT& r) {
    if (!IsWindow(window)) return;
    // The style's frame insets turn the frame rectangle into the client rectangle. The frame
    // (100,100,500,400) with insets (4,30,4,4) gives the client (104,130,496,396).
    const RECT in = detail::FrameInsets(static_cast<std::uint32_t>(GetWindowLong(window, GWL_STYLE)));
    const RECT client{r.left + in.left, r.top + in.top, r.right - in.right, r.bottom - in.bottom};
    // The backend's record takes the new client rectangle before the host is told of the move.
    Backend().NoteConfigured(window, client);
    Host().Configured(window, client);
}

void UserCloses(Hwnd window) {
    Host().CloseRequested(window);
}

void UserMinimizes(Hwnd window) {
    Host().MinimizeRequested(window, true);
}

void UserRestores(Hwnd window) {
    Host().MinimizeRequested(window, false);
}

void UserFocuses(Hwnd window, bool focused) {
    Host().FocusChanged(window, focused);
}

void UserDropsFiles(Hwnd window, POINT client, std::vector<std::string> paths) {
    Host().FilesDropped(window, client, std::move(paths));
}

}  // namespace os::testing
