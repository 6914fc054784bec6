// The message queue: posting, sending, taking messages out in their order of
// priority, translating key presses and dispatching.
#include <cstdio>
#include <cstdlib>

#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

using detail::InputEntry;
using detail::NativeWindow;
using detail::QueueFilter;
using detail::System;
using detail::WindowSystem;

namespace {

// A wait that nothing can ever end: on the headless backend that is a test that
// forgot to script its input. Failing loudly beats hanging the test run.
[[noreturn]] void Stalled() {
    std::fputs(
        "GetMessage: the queue is empty and the display will never deliver anything "
        "(headless backend without an idle script, see os::testing::WhenIdle)\n",
        stderr);
    std::abort();
}

}  // namespace

namespace detail {

void WindowSystem::PollBackend() {
    if (!backend) return;
    // Looking at the display costs a system call; a loop that pumps messages
    // thousands of times a second only looks once a millisecond.
    const std::uint32_t now = clock->NowMs();
    if (polledOnce && now == lastPoll) return;
    polledOnce = true;
    lastPoll = now;
    backend->Pump(0);
}

bool WindowSystem::Next(MSG* out, const QueueFilter& filter, bool remove) {
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!filter.Accepts(it->hwnd, it->message)) continue;
        *out = *it;
        if (remove) posted.erase(it);
        return true;
    }
    // WM_QUIT belongs to no window: only the message range filters it.
    if (quitPending && QueueFilter{Hwnd{}, filter.first, filter.last}.Accepts(Hwnd{}, WM_QUIT)) {
        *out = MSG{};
        out->message = WM_QUIT;
        out->wParam = quitCode;
        out->time = clock->NowMs();
        out->pt = cursorPos;
        if (remove) quitPending = false;
        return true;
    }
    for (auto it = input.begin(); it != input.end(); ++it) {
        if (!filter.Accepts(it->msg.hwnd, it->msg.message)) continue;
        *out = it->msg;
        if (remove) {
            InputEntry taken = std::move(*it);
            input.erase(it);
            TakeInput(taken);
        }
        return true;
    }
    if (NativeWindow* w = WindowToPaint(filter)) {
        *out = MSG{};
        out->hwnd = w->handle;
        out->message = WM_PAINT;
        out->time = clock->NowMs();
        out->pt = cursorPos;
        return true;
    }
    if (!timers.empty()) {
        const std::uint32_t now = clock->NowMs();
        if (Timer* t = DueTimer(filter, now)) {
            *out = MSG{};
            out->hwnd = t->window;
            out->message = WM_TIMER;
            out->wParam = static_cast<Wparam>(t->id);
            out->lParam = reinterpret_cast<Lparam>(t->proc);
            out->time = now;
            out->pt = cursorPos;
            if (remove) t->due = now + t->period;
            return true;
        }
    }
    return false;
}

void WindowSystem::Post(MSG m) {
    m.time = clock->NowMs();
    m.pt = cursorPos;
    posted.push_back(m);
}

void WindowSystem::WaitForDisplay(const QueueFilter& filter) {
    if (!backend) Stalled();
    // Nothing to take: wait for the display, at most until the next timer is due.
    if (backend->Pump(MillisecondsToNextTimer(filter)) == PumpResult::Stalled) Stalled();
    lastPoll = clock->NowMs();
}

const std::string* WindowSystem::TypedText(std::uint32_t serial) const {
    if (serial == 0 || serial != keyTextSerial) return nullptr;
    return &keyText;
}

void WindowSystem::RequestQuit(int exitCode) {
    quitPending = true;
    quitCode = exitCode;
}

}  // namespace detail

bool PostMessage(Hwnd window, std::uint32_t message, Wparam wParam, Lparam lParam) {
    WindowSystem& sys = System();
    if (window && sys.Find(window) == nullptr) return false;
    MSG m;
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    sys.Post(m);
    return true;
}

Lresult SendMessage(Hwnd window, std::uint32_t message, Wparam wParam, Lparam lParam) {
    WindowSystem& sys = System();
    return sys.Send(sys.Find(window), message, wParam, lParam);
}

int GetMessage(MSG* message, Hwnd window, std::uint32_t first, std::uint32_t last) {
    if (message == nullptr) return -1;
    WindowSystem& sys = System();
    sys.FreeBuried();
    const QueueFilter filter{window, first, last};
    for (;;) {
        sys.PollBackend();
        if (sys.Next(message, filter, true)) return message->message == WM_QUIT ? 0 : 1;
        sys.WaitForDisplay(filter);
    }
}

bool PeekMessage(MSG* message, Hwnd window, std::uint32_t first, std::uint32_t last, std::uint32_t options) {
    if (message == nullptr) return false;
    WindowSystem& sys = System();
    sys.FreeBuried();
    sys.PollBackend();
    return sys.Next(message, QueueFilter{window, first, last}, (options & PM_REMOVE) != 0);
}

bool TranslateMessage(const MSG* message) {
    if (message == nullptr) return false;
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return false;
    WindowSystem& sys = System();
    // Only the key press just taken from the queue knows what it types.
    const std::string* typed = sys.TypedText(message->serial);
    if (typed == nullptr) return false;
    const std::uint32_t charMessage = message->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    const std::string text = *typed;
    for (char c : text) {
        PostMessage(message->hwnd, charMessage, static_cast<unsigned char>(c), message->lParam);
    }
    return !text.empty();
}

Lresult DispatchMessage(const MSG* message) {
    if (message == nullptr) return 0;
    WindowSystem& sys = System();
    if (message->message == WM_TIMER && message->lParam != 0) {
        // The procedure is called only while its timer still runs with it: a timer
        // killed between taking and dispatching the message stays silent, and a
        // forged WM_TIMER never becomes a call through an arbitrary address.
        const detail::Timer* t = sys.FindTimer(message->hwnd, static_cast<std::uintptr_t>(message->wParam));
        if (t != nullptr && reinterpret_cast<Lparam>(t->proc) == message->lParam) {
            const TimerProc proc = t->proc;
            const std::uintptr_t id = t->id;
            sys.CallTimerProcedure(proc, message->hwnd, id);
        }
        return 0;
    }
    return sys.Send(sys.Find(message->hwnd), message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int exitCode) {
    System().RequestQuit(exitCode);
}

}  // namespace os
