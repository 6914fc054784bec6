// The cost of looking at an empty queue: a long operation pumps messages thousands
// of times a second, so PeekMessage that finds nothing must stay far below a
// microsecond. Measured on the system clock (the real one, as programs use it) with
// the headless backend, so that only the window system's own work is counted, and
// with a few windows and a timer that is not due, as the main form would have.
#include <benchmark/benchmark.h>

#include "platform/display/headless/HeadlessBackend.h"
#include "platform/window/Window.h"

namespace {

os::Lresult Quiet(os::Hwnd w, std::uint32_t m, os::Wparam wp, os::Lparam lp) {
    if (m == os::WM_PAINT) {
        os::ValidateRect(w, nullptr);
        return 0;
    }
    return os::DefWindowProc(w, m, wp, lp);
}

void PeekEmptyQueue(benchmark::State& state) {
    os::StartWindowSystem(std::make_unique<os::HeadlessBackend>());
    os::WNDCLASS c;
    c.proc = &Quiet;
    c.className = "Bench";
    os::RegisterClass(&c);
    const os::Hwnd app = os::CreateWindowEx(0, "Bench", "app", 0x90CA0000, 0, 0, 0, 0, os::Hwnd{}, os::Hmenu{},
                                            os::Hinstance{}, nullptr);
    const os::Hwnd form = os::CreateWindowEx(0, "Bench", "form", os::WS_OVERLAPPEDWINDOW | os::WS_VISIBLE, 100, 100,
                                             400, 300, app, os::Hmenu{}, os::Hinstance{}, nullptr);
    os::SetTimer(app, 1, 400, nullptr);
    os::MSG m;
    while (os::PeekMessage(&m, os::Hwnd{}, 0, 0, os::PM_REMOVE)) os::DispatchMessage(&m);
    (void)form;

    for (auto _ : state) {
        const bool found = os::PeekMessage(&m, os::Hwnd{}, 0, 0, os::PM_REMOVE);
        benchmark::DoNotOptimize(found);
        if (found) os::DispatchMessage(&m);  // the timer, now and then
    }
    os::StopWindowSystem();
}
BENCHMARK(PeekEmptyQueue);

// The same pump with a message in it every time: post, take, dispatch.
void PostPeekDispatch(benchmark::State& state) {
    os::StartWindowSystem(std::make_unique<os::HeadlessBackend>());
    os::WNDCLASS c;
    c.proc = &Quiet;
    c.className = "Bench";
    os::RegisterClass(&c);
    const os::Hwnd w = os::CreateWindowEx(0, "Bench", "w", os::WS_OVERLAPPEDWINDOW | os::WS_VISIBLE, 100, 100, 400,
                                          300, os::Hwnd{}, os::Hmenu{}, os::Hinstance{}, nullptr);
    os::MSG m;
    while (os::PeekMessage(&m, os::Hwnd{}, 0, 0, os::PM_REMOVE)) os::DispatchMessage(&m);
    for (auto _ : state) {
        os::PostMessage(w, os::WM_USER, 0, 0);
        os::PeekMessage(&m, os::Hwnd{}, 0, 0, os::PM_REMOVE);
        os::DispatchMessage(&m);
    }
    os::StopWindowSystem();
}
BENCHMARK(PostPeekDispatch);

}  // namespace

BENCHMARK_MAIN();
