// The order in which the queue hands messages out, sending inside procedures,
// translation of key presses and dispatching.
#include "tests/platform/window/WindowFixture.h"

namespace os::test {
namespace {

using Queue = WindowTest;

// A message number from the range that starts at WM_USER, used as this file's own message.
constexpr std::uint32_t kMine = WM_USER + 1;

// Takes every message out in the order the queue hands them and records their numbers; each is
// dispatched except WM_QUIT, which ends the loop and leaves anything after it queued.
std::vector<std::uint32_t> Drain() {
    std::vector<std::uint32_t> seen;
    MSG m;
    while (PeekMessage(&m, Hwnd{}, 0, 0, PM_REMOVE)) {
        seen.push_back(m.message);
        if (m.message == WM_QUIT) break;
        DispatchMessage(&m);
    }
    return seen;
}

TEST_F(Queue, PostedBeforeInputBeforePaintBeforeTimers) {
    const Hwnd w = Make();
    os::testing::RunUntilIdle();
    ASSERT_TRUE(SetTimer(w, 1, 50, nullptr));
    // Moving 60 ms past the 50 ms period makes the timer due before anything else is queued.
    os::testing::Clock().Advance(60);  // the timer is due from now on
    InvalidateRect(w, nullptr, false);
    os::testing::MouseMove(w, {3, 3});
    PostMessage(w, kMine, 1, 0);
    PostMessage(w, kMine, 2, 0);

    MSG m;
    // PM_NOREMOVE looks at the head without taking it, so Drain below still sees both posted
    // messages.
    ASSERT_TRUE(PeekMessage(&m, Hwnd{}, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, kMine);
    EXPECT_EQ(m.wParam, 1);  // first in, first out; looking did not take it
    // The order goes by kind, not arrival: posted messages, then input, then paint, then timers,
    // though the timer was due first and the posts came last.
    EXPECT_EQ(Drain(), (std::vector<std::uint32_t>{kMine, kMine, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}));
}

TEST_F(Queue, QuitComesOnceThePostedMessagesAreTaken) {
    const Hwnd w = Make();
    os::testing::RunUntilIdle();
    PostMessage(w, kMine, 0, 0);
    PostQuitMessage(3);
    PostMessage(w, kMine + 1, 0, 0);
    InvalidateRect(w, nullptr, false);

    MSG m;
    // GetMessage returns 1 for an ordinary message and 0 for WM_QUIT, whose wParam carries the
    // code given to PostQuitMessage.
    EXPECT_EQ(GetMessage(&m, Hwnd{}, 0, 0), 1);
    EXPECT_EQ(m.message, kMine);
    EXPECT_EQ(GetMessage(&m, Hwnd{}, 0, 0), 1);
    EXPECT_EQ(m.message, kMine + 1);
    // The quit waits until the second posted message is taken, though that one was posted after
    // it, and still comes before the paint.
    EXPECT_EQ(GetMessage(&m, Hwnd{}, 0, 0), 0);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3);
    // Taken once: what is left is the paint.
    EXPECT_EQ(GetMessage(&m, Hwnd{}, 0, 0), 1);
    EXPECT_EQ(m.message, WM_PAINT);
}

TEST_F(Queue, PaintKeepsComingUntilTheWindowIsValidated) {
    const Hwnd w = Make();
    React([](Hwnd, std::uint32_t m, Wparam, Lparam) -> std::optional<Lresult> {
        if (m == WM_PAINT) return 0;  // paints nothing and validates nothing
        return std::nullopt;
    });
    MSG m;
    // Returning without validating leaves the update region as it was, so WM_PAINT comes back each
    // round; three rounds show it does not stop.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(PeekMessage(&m, Hwnd{}, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, WM_PAINT);
        DispatchMessage(&m);
    }
    ValidateRect(w, nullptr);
    // Once the window is validated, nothing is left to hand out.
    EXPECT_FALSE(PeekMessage(&m, Hwnd{}, 0, 0, PM_REMOVE));
}

TEST_F(Queue, FiltersByWindowAndRange) {
    const Hwnd a = Make("a");
    const Hwnd b = Make("b");
    os::testing::RunUntilIdle();
    PostMessage(a, kMine, 0, 0);
    PostMessage(b, kMine, 0, 0);
    PostMessage(b, WM_NULL, 0, 0);
    MSG m;
    // The window and range filters together match only b's kMine; b's WM_NULL lies outside the
    // range.
    ASSERT_TRUE(PeekMessage(&m, b, kMine, kMine, PM_REMOVE));
    EXPECT_EQ(m.hwnd, b);
    EXPECT_FALSE(PeekMessage(&m, b, kMine, kMine, PM_REMOVE));
    // With no filter, a's message comes out ahead of b's WM_NULL, having been posted earlier.
    ASSERT_TRUE(PeekMessage(&m, Hwnd{}, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.hwnd, a);
}

TEST_F(Queue, SendMessageReentersFromInsideAProcedure) {
    const Hwnd a = Make("a");
    const Hwnd b = Make("b");
    std::vector<std::string> trace;
    React([&](Hwnd w, std::uint32_t m, Wparam wp, Lparam) -> std::optional<Lresult> {
        if (m != kMine) return std::nullopt;
        trace.push_back((w == a ? "a" : "b") + std::to_string(wp));
        if (wp == 0) {
            // Sent synchronously, answered before SendMessage returns, also to
            // the window whose procedure is running.
            EXPECT_EQ(SendMessage(b, kMine, 1, 0), 11);
            EXPECT_EQ(SendMessage(a, kMine, 2, 0), 12);
            trace.push_back("a-end");
        }
        // Every call answers 10 plus its wParam, so the outer call returns 10 and the nested ones
        // 11 and 12.
        return 10 + wp;
    });
    EXPECT_EQ(SendMessage(a, kMine, 0, 0), 10);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b1", "a2", "a-end"}));
    // Sending to a handle that names no window yields 0, and posting to it fails.
    EXPECT_EQ(SendMessage(Hwnd{999}, kMine, 0, 0), 0);
    EXPECT_FALSE(PostMessage(Hwnd{999}, kMine, 0, 0));
}

TEST_F(Queue, GetMessageWaitsOnTheIdleStepAndFailsLoudlyWithout) {
    const Hwnd w = Make();
    os::testing::RunUntilIdle();
    int steps = 0;
    // The idle step runs when the queue is empty; posting here gives GetMessage something to
    // return after a single step.
    os::testing::WhenIdle([&] {
        ++steps;
        PostMessage(w, kMine, steps, 0);
        return true;
    });
    MSG m;
    ASSERT_EQ(GetMessage(&m, Hwnd{}, 0, 0), 1);
    EXPECT_EQ(m.message, kMine);
    EXPECT_EQ(steps, 1);

    // With no idle step, an empty queue can never fill, so GetMessage ends the process with this
    // text instead of waiting.
    os::testing::WhenIdle(nullptr);
    EXPECT_DEATH(GetMessage(&m, Hwnd{}, 0, 0), "GetMessage: the queue is empty");
}

TEST_F(Queue, TranslateTurnsKeyPressesIntoCharacters) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> held;
        std::uint8_t key;
        std::uint32_t charMessage;
        std::vector<Wparam> chars;
    };
    // Each case lists the keys held around one press, the message that carries the result and the
    // characters expected; an empty list means the key types nothing.
    const std::vector<Case> cases{
        {"letter", {}, 'A', WM_CHAR, {'a'}},
        {"shifted letter", {VK_SHIFT}, 'A', WM_CHAR, {'A'}},
        {"shifted digit", {VK_SHIFT}, '1', WM_CHAR, {'!'}},
        {"space", {}, VK_SPACE, WM_CHAR, {' '}},
        {"enter", {}, VK_RETURN, WM_CHAR, {13}},
        {"backspace", {}, VK_BACK, WM_CHAR, {8}},
        {"escape", {}, VK_ESCAPE, WM_CHAR, {27}},
        {"ctrl+c", {VK_CONTROL}, 'C', WM_CHAR, {3}},
        {"alt+x", {VK_MENU}, 'X', WM_SYSCHAR, {'x'}},
        {"arrow", {}, VK_LEFT, WM_CHAR, {}},
        {"delete", {}, VK_DELETE, WM_CHAR, {}},
    };
    const Hwnd w = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        os::testing::RunUntilIdle();
        for (std::uint8_t k : c.held) os::testing::KeyDown(k);
        os::testing::PressKey(c.key);
        for (std::uint8_t k : c.held) os::testing::KeyUp(k);
        // Clears the record after queuing and before running, so only this case's messages are
        // counted.
        Forget();
        os::testing::RunUntilIdle();
        std::vector<Wparam> chars;
        for (const Received& r : Of(w)) {
            if (r.message == WM_CHAR || r.message == WM_SYSCHAR) {
                // With Alt held the character arrives as WM_SYSCHAR; every other case uses
                // WM_CHAR.
                EXPECT_EQ(r.message, c.charMessage);
                chars.push_back(r.wParam);
            }
        }
        EXPECT_EQ(chars, c.chars);
    }

    // Text that is more than one byte becomes one character message per byte, right
    // after its key press and before the next key.
    Forget();
    // The second argument is the text this key press produces, two bytes long here.
    os::testing::KeyDown('E', "\xC3\xA9");
    os::testing::KeyUp('E');
    os::testing::RunUntilIdle();
    EXPECT_EQ(Numbers(w, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (std::vector<std::uint32_t>{WM_KEYDOWN, WM_CHAR, WM_CHAR, WM_KEYUP}));
    // Entries 1 and 2 are the two WM_CHAR messages right after the WM_KEYDOWN, each carrying one
    // byte of the text in order.
    EXPECT_EQ(Of(w)[1].wParam, 0xC3);
    EXPECT_EQ(Of(w)[2].wParam, 0xA9);

    // A key message that did not come from the queue types nothing.
    MSG forged;
    forged.hwnd = w;
    forged.message = WM_KEYDOWN;
    forged.wParam = 'A';
    // TranslateMessage returns false for a key message that the queue did not hand out.
    EXPECT_FALSE(TranslateMessage(&forged));
}

TEST_F(Queue, KeyMessagesCarryAltRepeatAndReleaseBits) {
    const Hwnd w = Make();
    os::testing::RunUntilIdle();
    os::testing::KeyDown('A');
    os::testing::KeyRepeat('A');
    os::testing::KeyUp('A');
    os::testing::KeyDown(VK_MENU);
    os::testing::KeyDown('F');
    os::testing::KeyUp('F');
    os::testing::KeyUp(VK_MENU);
    Forget();
    os::testing::RunUntilIdle();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;  // message, top bits of LParam
    for (const Received& r : Of(w)) {
        // Character messages produced by the translation are skipped, so only key messages are
        // compared.
        if (r.message == WM_CHAR || r.message == WM_SYSCHAR) continue;
        // The mask keeps the top three bits of lParam, the bits that the KF_ flags below name.
        seen.emplace_back(r.message, static_cast<std::uint32_t>(r.lParam) & 0xE0000000u);
    }
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected{
        {WM_KEYDOWN, 0},
        {WM_KEYDOWN, KF_REPEAT},
        {WM_KEYUP, KF_REPEAT | KF_UP},
        {WM_SYSKEYDOWN, KF_ALTDOWN},
        {WM_SYSKEYDOWN, KF_ALTDOWN},
        {WM_SYSKEYUP, KF_ALTDOWN | KF_REPEAT | KF_UP},
        {WM_SYSKEYUP, KF_ALTDOWN | KF_REPEAT | KF_UP},
    };
    // A repeat marks the key as already down; every release carries both KF_REPEAT and KF_UP;
    // while Alt is held, system key messages carry KF_ALTDOWN, Alt's own release included.
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace os::test
