/*
 * Implements the recording fixture. The constructor points a static pointer at the running test
 * and registers two window classes that share one static procedure, "RecorderDbl" adding
 * CS_DBLCLKS. Each message sent to a window of these classes is appended to the log, then offered
 * to the optional reaction, and otherwise passed to DefWindowProc. Of and Numbers filter that log,
 * and the destructor clears the pointer, so only one fixture can record at a time.
 */
#include "tests/platform/window/WindowFixture.h"

#include <algorithm>

namespace os::test {

WindowTest* WindowTest::current_ = nullptr;

WindowTest::WindowTest() {
    current_ = this;
    // The same WNDCLASS is used for both registrations: the second keeps the procedure and cursor
    // and changes only the name and the style.
    WNDCLASS c;
    c.proc = &WindowTest::Procedure;
    c.className = "Recorder";
    c.cursor = LoadCursor(Hinstance{}, IDC_ARROW);
    EXPECT_NE(RegisterClass(&c), 0);
    c.className = "RecorderDbl";
    c.style = CS_DBLCLKS;
    EXPECT_NE(RegisterClass(&c), 0);
}

WindowTest::~WindowTest() {
    current_ = nullptr;
}

Lresult WindowTest::Procedure(Hwnd w, std::uint32_t m, Wparam wp, Lparam lp) {
    WindowTest* t = current_;
    t->log_.push_back(Received{w, m, wp, lp});
    if (t->reaction_) {
        // The reaction may replace itself; keep the running one alive meanwhile.
        Reaction r = t->reaction_;
        if (std::optional<Lresult> answer = r(w, m, wp, lp)) return *answer;
    }
    return DefWindowProc(w, m, wp, lp);
}

Hwnd WindowTest::Make(const char* title, std::uint32_t style, RECT r, Hwnd owner, const char* className) {
    return CreateWindowEx(0, className, title, style, r.left, r.top, r.Width(), r.Height(), owner, Hmenu{}, Hinstance{},
                          nullptr);
}

std::vector<Received> WindowTest::Of(Hwnd window) const {
    std::vector<Received> out;
    for (const Received& r : log_) {
        // A null window selects the messages of every window.
        if (!window || r.window == window) out.push_back(r);
    }
    return out;
}

std::vector<std::uint32_t> WindowTest::Numbers(Hwnd window, std::initializer_list<std::uint32_t> only) const {
    std::vector<std::uint32_t> out;
    for (const Received& r : log_) {
        if (window && r.window != window) continue;
        // An empty list keeps every message; otherwise only the listed numbers are kept.
        if (only.size() != 0 && std::find(only.begin(), only.end(), r.message) == only.end()) continue;
        out.push_back(r.message);
    }
    return out;
}

}  // namespace os::test
