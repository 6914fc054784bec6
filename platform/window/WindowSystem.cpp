/*
 * Keeps the one current window system and its records of native windows. Each record is owned by
 * the handle map; the creation-order and z-order lists hold raw pointers into it. Bury takes a
 * destroyed window out of every list and moves its record to the buried list. FreeBuried frees
 * those records only while procedureDepth is zero, and each procedure call here raises
 * procedureDepth for its duration. SyncBackend tells the backend a top-level window's full state
 * the first time, and afterwards only when that state differs from what it was told last.
 */
#include "platform/window/WindowSystem.h"

#include <algorithm>

#include "platform/window/Window.h"

namespace os {
namespace detail {
namespace {

// A function-local static, made on first use; StartWindowSystem and StopWindowSystem replace or
// drop the system through this reference.
std::unique_ptr<WindowSystem>& Current() {
    static std::unique_ptr<WindowSystem> system;
    return system;
}

// Counts a window procedure as running while it exists, so that records of windows
// destroyed meanwhile are not freed under it.
class ProcedureScope {
public:
    explicit ProcedureScope(int& depth) : depth_(depth) { ++depth_; }
    ~ProcedureScope() { --depth_; }
    ProcedureScope(const ProcedureScope&) = delete;
    ProcedureScope& operator=(const ProcedureScope&) = delete;

private:
    int& depth_;
};

}  // namespace

WindowSystem& System() {
    auto& system = Current();
    // Until StartWindowSystem runs, or after StopWindowSystem, a system with no backend and the
    // default steady clock stands in.
    if (!system) system = std::make_unique<WindowSystem>(nullptr, nullptr);
    return *system;
}

WindowSystem::WindowSystem(std::unique_ptr<Backend> b, std::unique_ptr<Clock> c)
    : backend(std::move(b)), clock(c ? std::move(c) : std::make_unique<SteadyClock>()) {
    // The backend reports input and changes back to this object as its BackendHost.
    if (backend) backend->Attach(this);
}

WindowSystem::~WindowSystem() {
    // Windows still alive are dropped without messages: their procedures may belong
    // to objects that are gone by now.
    if (backend) {
        for (NativeWindow* w : creationOrder) {
            if (w->backendKnows) backend->TopLevelDestroyed(w->handle);
        }
        // Detached last, so the backend keeps no pointer to this host once it is gone.
        backend->Attach(nullptr);
    }
}

bool QueueFilter::Accepts(Hwnd w, std::uint32_t message) const {
    // A filter without a window accepts every window.
    if (window && w != window) return false;
    // A 0..0 range takes every message; otherwise both ends count, so first 0x100 and last 0x108
    // accept nine messages.
    if (first == 0 && last == 0) return true;
    return message >= first && message <= last;
}

NativeWindow* WindowSystem::Find(Hwnd h) {
    // Buried windows have left the map, so their old handles find nothing.
    if (!h) return nullptr;
    auto it = windows.find(h.value);
    return it == windows.end() ? nullptr : it->second.get();
}

NativeWindow* WindowSystem::TopLevelOf(NativeWindow* w) {
    while (w != nullptr && w->IsChild()) {
        NativeWindow* p = Find(w->parent);
        // A parent handle that no longer names a live window ends the climb at the highest live
        // ancestor.
        if (p == nullptr) break;
        w = p;
    }
    return w;
}

bool WindowSystem::IsInside(Hwnd h, NativeWindow* ancestor) {
    for (NativeWindow* w = Find(h); w != nullptr; w = w->IsChild() ? Find(w->parent) : nullptr) {
        if (w == ancestor) return true;
    }
    return false;
}

NativeWindow* WindowSystem::NewWindow() {
    auto w = std::make_unique<NativeWindow>();
    // Handles only count up, so a buried window's stale handle never names a new window.
    w->handle = Hwnd{nextHandle++};
    NativeWindow* raw = w.get();
    windows.emplace(raw->handle.value, std::move(w));
    creationOrder.push_back(raw);
    return raw;
}

void WindowSystem::Bury(NativeWindow* w) {
    // Marked dead first, so Send ignores it from here on.
    w->dead = true;
    w->props.clear();
    KillTimersOf(w->handle);
    std::erase_if(input, [&](const InputEntry& e) { return e.msg.hwnd == w->handle; });
    std::erase(creationOrder, w);
    std::erase(zOrder, w);
    if (backend && w->backendKnows) backend->TopLevelDestroyed(w->handle);
    // Cleared so that the destructor does not report this window again.
    w->backendKnows = false;
    auto it = windows.find(w->handle.value);
    if (it != windows.end()) {
        // The record outlives its removal from the map, because a running procedure may still hold
        // a pointer to it.
        buried.push_back(std::move(it->second));
        windows.erase(it);
    }
}

void WindowSystem::FreeBuried() {
    if (procedureDepth == 0 && !buried.empty()) buried.clear();
}

Lresult WindowSystem::CallProcedure(WndProc procedure, Hwnd w, std::uint32_t message, Wparam wParam, Lparam lParam) {
    ProcedureScope scope(procedureDepth);
    return procedure(w, message, wParam, lParam);
}

void WindowSystem::CallTimerProcedure(TimerProc procedure, Hwnd w, std::uintptr_t id) {
    ProcedureScope scope(procedureDepth);
    // The timer procedure gets the timer id as wParam and the clock's current milliseconds as
    // lParam.
    procedure(w, WM_TIMER, id, clock->NowMs());
}

void WindowSystem::SendToBottom(NativeWindow* w) {
    std::erase(zOrder, w);
    // The back of zOrder is the bottom, because the list runs topmost first.
    zOrder.push_back(w);
}

Lresult WindowSystem::Send(NativeWindow* w, std::uint32_t message, Wparam wParam, Lparam lParam) {
    // Answers 0 without calling anything for a missing or dead window, or one without a procedure.
    if (w == nullptr || w->dead || w->proc == nullptr) return 0;
    ProcedureScope scope(procedureDepth);
    return w->proc(w->handle, message, wParam, lParam);
}

void WindowSystem::SyncBackend(NativeWindow* w) {
    if (!backend || w->IsChild() || w->dead || !w->created) return;
    TopLevelState s;
    s.client = ClientRect(w);
    s.owner = w->owner;
    s.visible = w->Visible();
    s.minimized = w->minimized;
    // A minimized window is never reported as maximized as well.
    s.maximized = w->maximized && !w->minimized;
    s.hiddenWithOwner = w->hiddenWithOwner;
    s.enabled = w->Enabled();
    s.sizable = (w->style & WS_THICKFRAME) != 0;
    s.acceptsFiles = (w->exStyle & WS_EX_ACCEPTFILES) != 0;
    if (s.sizable && s.visible) {
        // The least size may follow the window's contents (its fonts, its controls):
        // asked again whenever the display hears of the window.
        AskMinTrack(w);
        // AskMinTrack runs the window's procedure, which may have destroyed the window.
        if (w->dead) return;
        const RECT in = Insets(w->style);
        // minTrack is a window size and the backend wants a client size. A minTrack of 200x150
        // with insets of 4 left, 4 right, 24 top and 4 bottom gives 192x122. Negative results are
        // clamped to 0.
        s.minClient = SIZE{std::max(w->minTrack.x - in.left - in.right, 0), std::max(w->minTrack.y - in.top - in.bottom, 0)};
    }
    if (!w->backendKnows) {
        w->backendKnows = true;
        w->shown = s;
        backend->TopLevelCreated(w->handle, s, w->text);
        return;
    }
    if (s == w->shown) return;
    w->shown = s;
    backend->TopLevelChanged(w->handle, s);
}

void WindowSystem::BringToTop(NativeWindow* w) {
    if (w->IsChild()) return;
    std::erase(zOrder, w);
    zOrder.insert(zOrder.begin(), w);
}

}  // namespace detail

void StartWindowSystem(std::unique_ptr<Backend> backend, std::unique_ptr<Clock> clock) {
    auto& system = detail::Current();
    // The old system is destroyed, detaching its backend, before the new one is constructed.
    system.reset();
    system = std::make_unique<detail::WindowSystem>(std::move(backend), std::move(clock));
}

void StopWindowSystem() {
    detail::Current().reset();
}

}  // namespace os
