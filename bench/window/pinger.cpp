// How long a window goes without answering, as a window manager sees it: pings the
// window (_NET_WM_PING) every INTERVAL milliseconds and times each answer.
//   window-pinger WINDOW [INTERVAL_MS [LOG]]
// Runs until it is stopped (SIGTERM, SIGINT) or the window is gone, then prints one
// line: "pings SENT answered ANSWERED longest MS", where the longest time is that of
// the slowest answer, or of a ping still unanswered at the end (counted up to then).
// LOG, when given, gets a line per answer: when the ping was sent (microseconds since
// the epoch, as sarvelo's trace counts) and how long the answer took (ms).
#include <X11/Xlib.h>

#include <signal.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

volatile sig_atomic_t g_stop = 0;
void Stop(int) { g_stop = 1; }

int g_xError = 0;
int NoteError(Display*, XErrorEvent* e) {
    g_xError = e->error_code;
    return 0;
}

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s WINDOW [INTERVAL_MS]\n", argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return 2;
    XSetErrorHandler(NoteError);
    const Window w = std::strtoul(argv[1], nullptr, 0);
    const double interval = argc > 2 ? std::atof(argv[2]) : 20.0;
    std::FILE* log = argc > 3 ? std::fopen(argv[3], "w") : nullptr;
    const double epochOffsetUs =
        std::chrono::duration<double, std::micro>(std::chrono::system_clock::now().time_since_epoch()).count() -
        NowMs() * 1000;
    signal(SIGTERM, Stop);
    signal(SIGINT, Stop);

    const Window root = DefaultRootWindow(d);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    // The answer comes back through the root window.
    XSelectInput(d, root, SubstructureNotifyMask);
    XSelectInput(d, w, StructureNotifyMask);
    XSync(d, False);

    std::map<long, double> waiting;  // stamp -> when it was sent
    long sent = 0;
    long answered = 0;
    double longest = 0;
    double next = NowMs();
    bool gone = false;
    while (!g_stop && !gone) {
        const double now = NowMs();
        if (now >= next) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = w;
            e.xclient.message_type = protocols;
            e.xclient.format = 32;
            e.xclient.data.l[0] = static_cast<long>(ping);
            e.xclient.data.l[1] = ++sent;  // the stamp: any value, carried back
            e.xclient.data.l[2] = static_cast<long>(w);
            XSendEvent(d, w, False, NoEventMask, &e);
            XFlush(d);
            waiting[sent] = now;
            next += interval;
            if (next < now) next = now + interval;
        }
        while (XPending(d) > 0) {
            XEvent in;
            XNextEvent(d, &in);
            if (in.type == DestroyNotify && in.xdestroywindow.window == w) gone = true;
            if (in.type != ClientMessage || in.xclient.message_type != protocols ||
                static_cast<Atom>(in.xclient.data.l[0]) != ping || static_cast<Window>(in.xclient.data.l[2]) != w) {
                continue;
            }
            auto it = waiting.find(in.xclient.data.l[1]);
            if (it == waiting.end()) continue;
            const double took = NowMs() - it->second;
            if (took > longest) longest = took;
            if (log != nullptr) std::fprintf(log, "%.0f %.1f\n", it->second * 1000 + epochOffsetUs, took);
            ++answered;
            waiting.erase(it);
        }
        if (g_xError != 0) gone = true;  // the window went before we saw it go
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        const double wait = next - NowMs();
        poll(&p, 1, wait > 0 ? static_cast<int>(wait) + 1 : 0);
    }
    // A ping that was never answered counts up to now: until the window went away
    // (a program that ends without answering was not answering) or until the stop.
    const double now = NowMs();
    for (const auto& [stamp, at] : waiting) {
        if (now - at > longest) longest = now - at;
    }
    std::printf("pings %ld answered %ld longest %.1f\n", sent, answered, longest);
    if (log != nullptr) std::fclose(log);
    XCloseDisplay(d);
    return 0;
}
