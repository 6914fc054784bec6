/*
 * Gives dialog tests a visible owner window and a way to drive a modal dialog from idle callbacks.
 * The constructor registers a class whose procedure only defers to DefWindowProc, creates the
 * owner, and runs until idle so it is ready. Script queues steps that run one per idle turn
 * against the active window. Type turns text into key down and up pairs.
 */
#include "tests/platform/dialogs/DialogFixture.h"

namespace os::test {

namespace {

Lresult OwnerProc(Hwnd w, std::uint32_t m, Wparam wp, Lparam lp) {
    return DefWindowProc(w, m, wp, lp);
}

}  // namespace

DialogTest::DialogTest() {
    WNDCLASS c;
    c.proc = &OwnerProc;
    c.className = "Owner";
    EXPECT_NE(RegisterClass(&c), 0);
    owner_ = CreateWindowEx(0, "Owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 600, 500, Hwnd{}, Hmenu{},
                            Hinstance{}, nullptr);
    os::testing::RunUntilIdle();
}

void DialogTest::Script(std::vector<Step> steps) {
    *next_ = 0;
    // The counter is shared through a pointer so StepsRun can read it after the dialog closes, and
    // the callback can outlive this call.
    auto next = next_;
    auto list = std::make_shared<std::vector<Step>>(std::move(steps));
    auto ranOut = std::make_shared<bool>(false);
    os::testing::WhenIdle([next, list, ranOut] {
        const Hwnd dialog = GetActiveWindow();
        if (*next < static_cast<int>(list->size())) {
            (*list)[static_cast<std::size_t>((*next)++)](dialog);
            return true;
        }
        // The flag makes the failure and the WM_CLOSE happen only once; later idle calls return
        // false.
        if (*ranOut) return false;
        *ranOut = true;
        ADD_FAILURE() << "the dialog was still open when the script ran out";
        PostMessage(dialog, WM_CLOSE, 0, 0);
        return true;
    });
}

Step Type(const std::string& text) {
    return [text](Hwnd) {
        for (char c : text) {
            // Characters without a mapping are sent with key 0, but they still carry the typed
            // text.
            std::uint8_t key = 0;
            std::string typed(1, c);
            if (c >= 'a' && c <= 'z') {
                key = static_cast<std::uint8_t>(c - 'a' + 'A');
            } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
                key = static_cast<std::uint8_t>(c);
            } else if (c == '.') {
                key = 0xBE;
            } else if (c == '/') {
                key = 0xBF;
            } else if (c == '-' || c == '_') {
                key = 0xBD;
            } else if (c == ' ') {
                key = VK_SPACE;
            } else if (c == '~') {
                key = 0xC0;
            }
            os::testing::KeyDown(key, typed);
            os::testing::KeyUp(key);
        }
    };
}

}  // namespace os::test
