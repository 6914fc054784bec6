// Window and client rectangles, default placement, and the messages of moving and
// sizing, as the user's frame drags produce them.
#include "tests/platform/window/WindowFixture.h"

namespace os::test {
namespace {

using Geometry = WindowTest;

// Each case gives the client rectangle as insets of a 200 x 100 window: 4 at the sides and bottom
// and 24 at the top for a sizing frame with caption, 3 for a dialog frame, 0 for a plain pop-up.
TEST_F(Geometry, FrameInsetsFollowTheStyle) {
    struct Case {
        const char* name;
        std::uint32_t style;
        RECT client;  // in window coordinates, for a 200 x 100 window
    };
    const std::vector<Case> cases{
        {"sizing frame and caption", WS_OVERLAPPEDWINDOW, {4, 24, 196, 96}},
        {"dialog frame and caption", WS_POPUP | WS_CAPTION | WS_SYSMENU, {3, 23, 197, 97}},
        {"dialog frame alone", WS_POPUP | WS_DLGFRAME, {3, 3, 197, 97}},
        {"plain pop-up", WS_POPUP, {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Hwnd w = Make("w", c.style, {10, 20, 210, 120});
        RECT r, k;
        ASSERT_TRUE(GetWindowRect(w, &r));
        ASSERT_TRUE(GetClientRect(w, &k));
        EXPECT_EQ(r, (RECT{10, 20, 210, 120}));
        EXPECT_EQ(k, (RECT{0, 0, c.client.Width(), c.client.Height()}));
        POINT p{0, 0};
        // The client origin on screen is the window's corner plus the left and top insets, e.g.
        // (14, 44) for the sizing frame.
        ClientToScreen(w, &p);
        EXPECT_EQ(p, (POINT{10 + c.client.left, 20 + c.client.top}));
        ScreenToClient(w, &p);
        EXPECT_EQ(p, (POINT{0, 0}));
        // The client pixel surface is sized to the client area, not to the whole window.
        EXPECT_EQ(os::testing::ClientPixels(w)->Width(), c.client.Width());
    }
    // A window smaller than its frame has an empty client area.
    const Hwnd tiny = Make("tiny", WS_POPUP | WS_CAPTION, {0, 0, 0, 0});
    RECT k;
    GetClientRect(tiny, &k);
    EXPECT_EQ(k, (RECT{0, 0, 0, 0}));
}

TEST_F(Geometry, DefaultPlacementOnlyForOverlappedWindows) {
    const Hwnd overlapped = CreateWindowEx(0, "Recorder", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                           CW_USEDEFAULT, CW_USEDEFAULT, Hwnd{}, Hmenu{}, Hinstance{}, nullptr);
    const Hwnd sizeOnly = CreateWindowEx(0, "Recorder", "", WS_OVERLAPPEDWINDOW, 50, 60, CW_USEDEFAULT, CW_USEDEFAULT,
                                         Hwnd{}, Hmenu{}, Hinstance{}, nullptr);
    // With this style, CW_USEDEFAULT in all four places gives no default placement: the window is
    // checked below to keep the zero rectangle and still be visible.
    const Hwnd popup = CreateWindowEx(0, "Recorder", "", 0x90CA0000, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, Hwnd{}, Hmenu{}, Hinstance{}, nullptr);
    const RECT screen = os::testing::Backend().ScreenRect();
    RECT r;
    GetWindowRect(overlapped, &r);
    EXPECT_GT(r.Width(), 0);
    EXPECT_GT(r.Height(), 0);
    // The default rectangle must lie on the screen; its top edge is not checked.
    EXPECT_TRUE(r.left >= screen.left && r.right <= screen.right && r.bottom <= screen.bottom);
    RECT s;
    GetWindowRect(sizeOnly, &s);
    EXPECT_EQ(s.left, 50);
    EXPECT_EQ(s.top, 60);
    // Giving only the position still takes the default size the first window received.
    EXPECT_EQ(s.Width(), r.Width());
    GetWindowRect(popup, &r);
    EXPECT_EQ(r, (RECT{0, 0, 0, 0}));  // the application's zero-size pop-up
    EXPECT_TRUE(IsWindowVisible(popup));
}

// What the messages of one frame drag carry.
struct Drag {
    RECT calcNew, calcOld, calcOldClient;
    std::vector<std::uint32_t> order;
    Lparam size = 0, move = 0;
};

// Keeps, in order, only the sizing and moving messages, remembering the lParam of the last WM_SIZE
// and WM_MOVE; a value of 0 means that message did not arrive.
Drag Observe(const std::vector<Received>& got) {
    Drag d;
    for (const Received& r : got) {
        if (r.message != WM_NCCALCSIZE && r.message != WM_SIZE && r.message != WM_MOVE) continue;
        d.order.push_back(r.message);
        if (r.message == WM_SIZE) d.size = r.lParam;
        if (r.message == WM_MOVE) d.move = r.lParam;
    }
    return d;
}

TEST_F(Geometry, FrameDragsReportNewAndOldRectangles) {
    const Hwnd w = Make("w", kFrameStyle | WS_VISIBLE, {100, 100, 500, 400});
    std::vector<NCCALCSIZE_PARAMS> calcs;
    // Copies the parameters of every WM_NCCALCSIZE that carries them (wParam nonzero) and returns
    // nullopt, so default processing still runs.
    React([&](Hwnd, std::uint32_t m, Wparam wp, Lparam lp) -> std::optional<Lresult> {
        if (m == WM_NCCALCSIZE && wp != 0) calcs.push_back(*reinterpret_cast<NCCALCSIZE_PARAMS*>(lp));
        return std::nullopt;
    });
    struct Case {
        const char* name;
        RECT to;
        std::vector<std::uint32_t> order;
    };
    // The cases run in sequence, each starting where the previous one ended: an edge that changes
    // both size and origin gives WM_SIZE and WM_MOVE, the right edge gives only WM_SIZE, and
    // moving the whole window at its size gives only WM_MOVE.
    const std::vector<Case> cases{
        {"left edge", {80, 100, 500, 400}, {WM_NCCALCSIZE, WM_SIZE, WM_MOVE}},
        {"top edge", {80, 130, 500, 400}, {WM_NCCALCSIZE, WM_SIZE, WM_MOVE}},
        {"right edge", {80, 130, 520, 400}, {WM_NCCALCSIZE, WM_SIZE}},
        {"whole window", {90, 140, 530, 410}, {WM_NCCALCSIZE, WM_MOVE}},
    };
    // Tracks the rectangle before each drag, which WM_NCCALCSIZE must report as the old window
    // rectangle.
    RECT old{100, 100, 500, 400};
    const int changes = os::testing::Backend().Find(w)->changeReports;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        calcs.clear();
        os::testing::UserMovesWindow(w, c.to);
        const Drag d = Observe(Of(w));
        EXPECT_EQ(d.order, c.order);
        ASSERT_EQ(calcs.size(), 1u);
        EXPECT_EQ(calcs[0].rgrc[0], c.to);
        EXPECT_EQ(calcs[0].rgrc[1], old);
        // The old client rectangle on screen; for the first case {100, 100, 500, 400} gives {104,
        // 124, 496, 396}.
        EXPECT_EQ(calcs[0].rgrc[2], (RECT{old.left + 4, old.top + 24, old.right - 4, old.bottom - 4}));
        if (d.size != 0) {
            // For the left edge case, {80, 100, 500, 400} is 420 x 300, so the client area is 412
            // x 272.
            EXPECT_EQ(d.size, MakeLParam(c.to.Width() - 8, c.to.Height() - 28));
        }
        if (d.move != 0) {
            // WM_MOVE carries the client origin on screen, e.g. (84, 124) for the left edge case.
            EXPECT_EQ(d.move, MakeLParam(c.to.left + 4, c.to.top + 24));
        }
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_EQ(r, c.to);
        // The display is told nothing back: the change came from it.
        EXPECT_EQ(os::testing::Backend().Find(w)->changeReports, changes);
        old = c.to;
    }
}

TEST_F(Geometry, SetWindowPosMovesAndSizesAsAsked) {
    const Hwnd w = Make("w", kFrameStyle | WS_VISIBLE, {100, 100, 500, 400});
    Forget();
    // SWP_NOMOVE keeps the corner at (100, 100), so 300 x 200 gives {100, 100, 400, 300}; the size
    // changes and the origin does not, so WM_MOVE is not sent.
    EXPECT_TRUE(SetWindowPos(w, Hwnd{}, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r, (RECT{100, 100, 400, 300}));
    EXPECT_EQ(Numbers(w, {WM_NCCALCSIZE, WM_SIZE, WM_MOVE}), (std::vector<std::uint32_t>{WM_NCCALCSIZE, WM_SIZE}));
    // The client width is 300 less the two 4-pixel side insets, which is 292.
    EXPECT_EQ(os::testing::ClientPixels(w)->Width(), 292);
    EXPECT_EQ(os::testing::Backend().Find(w)->state.client, (RECT{104, 124, 396, 296}));
    Forget();
    // The position and size given equal the current ones.
    EXPECT_TRUE(SetWindowPos(w, Hwnd{}, 100, 100, 300, 200, SWP_NOZORDER));
    EXPECT_TRUE(Of(w).empty());  // the same rectangle changes nothing
}

}  // namespace
}  // namespace os::test
