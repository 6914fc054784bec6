// The class library's two hot paths. Every message of every window passes the
// application object's handler chain, so one message with the usual handful of
// behaviours installed must stay well below a microsecond; a form repaints all its
// controls in one pass, so a whole 400 x 200 form of 20 controls must repaint in
// well under a millisecond. Both run on the headless backend, so that only the
// library's and the window system's own work is counted.
#include <benchmark/benchmark.h>

#include <utility>

#include "platform/display/headless/Testing.h"
#include "platform/window/Window.h"
#include "ui/behaviours/LibrarySession.h"
#include "ui/core/HandlerChain.h"
#include "ui/core/Hooks.h"
#include "ui/core/XApplet.h"
#include "ui/core/XControl.h"
#include "ui/core/XForm.h"

namespace {

class BenchControl : public ui::XControl {
public:
    bool CanFocus() override { return false; }
};

class BenchForm : public ui::XForm {};

// A headless session with the application object and a shown 400 x 200 form, as
// between the start of Run and its end (handlers run, controls invalidate).
class Session {
public:
    Session() {
        Form = ui::New<BenchForm>(ui::Applet);
        Form->SetBounds(ui::MakeRect(100, 100, 100 + 408, 100 + 228));  // frame 4, caption 20
        Form->Show();
        ui::AppletRunning = true;
        os::testing::RunUntilIdle();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    os::testing::HeadlessSession Headless;
    ui::LibrarySession Library{0, 0};  // the core alone: no behaviour, no font
    BenchForm* Form = nullptr;
};

// Ten handlers that look at the message and leave it alone, as behaviours do with
// messages that are not theirs. They count their calls, to show that the chain ran.
std::int64_t handlerCalls = 0;
template <int N>
void Passes(ui::XWindow*, os::WindowMessage& message, os::Lresult&, bool& handled) {
    ++handlerCalls;
    if (message.Msg == static_cast<std::uint32_t>(0x7000 + N)) handled = true;
}

template <int... N>
void InstallPassers(std::integer_sequence<int, N...>) {
    (ui::InstallHandler(ui::Applet, ui::MessageHandler::Free<&Passes<N>>()), ...);
}

constexpr std::uint32_t kPrivateMessage = os::WM_USER + 0x123;

void BM_MessageThroughTenHandlers(benchmark::State& state) {
    Session s;
    InstallPassers(std::make_integer_sequence<int, 10>{});
    const os::Hwnd form = s.Form->Handle;
    handlerCalls = 0;
    for (auto _ : state) {
        const os::Lresult r = os::SendMessage(form, kPrivateMessage, 1, 2);
        benchmark::DoNotOptimize(r);
    }
    state.counters["handlers_per_message"] =
        static_cast<double>(handlerCalls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MessageThroughTenHandlers);

// The same message with no handler installed: what the chain itself adds.
void BM_MessageWithoutHandlers(benchmark::State& state) {
    Session s;
    const os::Hwnd form = s.Form->Handle;
    for (auto _ : state) {
        const os::Lresult r = os::SendMessage(form, kPrivateMessage, 1, 2);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_MessageWithoutHandlers);

// 20 controls of 70 x 40 in a 5 x 4 grid with gaps, in four colours.
void AddTwentyControls(ui::XForm* form) {
    constexpr ui::ColorValue colors[] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x0000FFFF};
    for (int i = 0; i < 20; ++i) {
        const int x = 8 + (i % 5) * 78;
        const int y = 8 + (i / 5) * 48;
        auto* c = ui::New<BenchControl>(form);
        c->SetBounds(ui::MakeRect(x, y, x + 70, y + 40));
        c->SetColor(colors[i % 4]);
    }
    os::testing::RunUntilIdle();
}

// Invalidate the whole client area, then paint it as the loop would, by WM_PAINT.
void BM_RepaintFormOfTwentyControls(benchmark::State& state) {
    Session s;
    AddTwentyControls(s.Form);
    const os::Hwnd form = s.Form->Handle;
    for (auto _ : state) {
        os::InvalidateRect(form, nullptr, false);
        os::SendMessage(form, os::WM_PAINT, 0, 0);
    }
    // The paint happened: a control's colour is where it was put.
    const os::Surface* pixels = os::testing::ClientPixels(form);
    state.counters["ok"] = pixels != nullptr && os::ColorFromPixel(pixels->Pixel(10, 10)) == 0x000000FF;
}
BENCHMARK(BM_RepaintFormOfTwentyControls)->Unit(benchmark::kMicrosecond);

// The same through the library's own request and the message queue.
void BM_InvalidateAndRunUntilIdle(benchmark::State& state) {
    Session s;
    AddTwentyControls(s.Form);
    for (auto _ : state) {
        s.Form->Invalidate();
        os::testing::RunUntilIdle();
    }
}
BENCHMARK(BM_InvalidateAndRunUntilIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
