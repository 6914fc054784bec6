#pragma once
// The one object behind every window function: the native windows, the message
// queue, timers, focus, capture, keyboard state and the active backend. The public
// functions (Window.h) are thin entries into it. This header is for the files of
// platform/window only; the rest of the platform layer asks through SystemAccess.h.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Region.h"
#include "platform/base/Surface.h"
#include "platform/window/Backend.h"
#include "platform/window/Clock.h"
#include "platform/window/Types.h"

namespace os::detail {

struct WindowClassRecord {
    std::string name;
    WNDCLASS desc;  // className points into `name`
    // RegisterClass takes a brush handle as background; SetClassLong with index -10
    // stores a colour value there instead (the class library keeps its colours so).
    bool backgroundIsColour = false;
};

struct MenuItem {
    std::uint32_t command = 0;
    std::uint32_t state = 0;  // MF_GRAYED, MF_DISABLED
};

struct NativeWindow {
    Hwnd handle;
    WindowClassRecord* cls = nullptr;  // classes live as long as the window system
    WndProc proc = nullptr;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    // The window rectangle: screen coordinates for a top-level window, the parent's
    // client coordinates for a child.
    RECT rect;
    RECT normalRect;  // where a maximized window goes back to
    Hwnd parent;      // child windows only
    Hwnd owner;       // top-level windows only
    std::string text;
    std::vector<std::pair<std::string, void*>> props;

    Region update;       // client coordinates
    bool erase = false;  // the next paint erases the background first

    std::unique_ptr<Surface> surface;  // top-level windows: the client pixels

    bool minimized = false;
    bool maximized = false;
    bool hiddenWithOwner = false;
    bool created = false;     // creation finished: the backend may hear of it
    bool destroying = false;
    bool dead = false;  // destroyed; the record lingers until no procedure can hold it

    Hicon bigIcon;
    Hicon smallIcon;

    bool hasSystemMenu = false;
    Hmenu systemMenu;
    std::vector<MenuItem> systemMenuItems;

    bool backendKnows = false;
    TopLevelState shown;  // what the backend was told last
    // The least window size the window asked for in its latest WM_GETMINMAXINFO
    // (0, 0: none); the user cannot make it smaller.
    POINT minTrack;

    bool IsChild() const { return parent.value != 0; }
    bool Visible() const { return (style & 0x10000000u) != 0; }
    bool Enabled() const { return (style & 0x08000000u) == 0; }
};

// One queued input message and what taking it changes.
struct InputEntry {
    MSG msg;
    std::uint8_t key = 0;      // the key or mouse button whose state changes, or 0
    bool keyDown = false;      // its new state
    std::string text;          // what a key press types
};

struct Timer {
    Hwnd window;
    std::uintptr_t id = 0;
    std::uint32_t period = 0;
    std::uint32_t due = 0;
    TimerProc proc = nullptr;
};

struct QueueFilter {
    Hwnd window;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    bool Accepts(Hwnd w, std::uint32_t message) const;
};

inline constexpr std::uint32_t kDoubleClickTimeMs = 500;
inline constexpr int kDoubleClickDistance = 2;  // pixels either way
inline constexpr std::uint32_t kMinimumTimerPeriodMs = 10;

class WindowSystem final : public BackendHost {
public:
    WindowSystem(std::unique_ptr<Backend> backend, std::unique_ptr<Clock> clock);
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // ---- windows (WindowSystem.cpp) ----
    NativeWindow* Find(Hwnd h);  // live windows only
    NativeWindow* TopLevelOf(NativeWindow* w);
    bool IsInside(Hwnd h, NativeWindow* ancestor);  // h is ancestor or one of its children
    NativeWindow* NewWindow();
    void Bury(NativeWindow* w);   // takes a destroyed window out of every list
    void FreeBuried();            // frees buried records once no procedure runs
    Lresult Send(NativeWindow* w, std::uint32_t message, Wparam wParam, Lparam lParam);
    // Tells the backend a top-level window's new state, when it changed.
    void SyncBackend(NativeWindow* w);
    void BringToTop(NativeWindow* w);

    // ---- placement (Placement.cpp) ----
    static RECT Insets(std::uint32_t style);
    RECT ClientRect(NativeWindow* w);        // in the coordinates of w's own rect
    POINT ClientOrigin(NativeWindow* w);     // client (0,0) in screen coordinates
    // Moves and sizes w, with WM_NCCALCSIZE, WM_SIZE and WM_MOVE; true when WM_SIZE was sent.
    bool ApplyWindowRect(NativeWindow* w, const RECT& r, bool fromBackend);
    // Keeps a top-level window's surface the size of its client area; true when it changed.
    bool FitSurface(NativeWindow* w);
    int SizeKind(const NativeWindow* w) const;
    RECT DefaultPlacement(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, std::uint32_t style,
                          bool child);

    // ---- visibility (Show.cpp) ----
    void SetVisible(NativeWindow* w, bool visible);  // no messages
    bool IsShowing(NativeWindow* w);  // visible with its parents and not minimized
    void HideOwnedWindows(NativeWindow* owner);
    void ShowOwnedWindows(NativeWindow* owner);
    void ActivateAnotherThan(NativeWindow* w);

    // ---- focus (Focus.cpp) ----
    Hwnd Activate(NativeWindow* w, int how, bool fromBackend);
    Hwnd ChangeFocus(NativeWindow* w);
    void LoseFocusAndCaptureInside(NativeWindow* w);

    // ---- painting (Paint.cpp) ----
    void Invalidate(NativeWindow* w, const Region& clientArea, bool erase);
    NativeWindow* WindowToPaint(const QueueFilter& filter);

    // ---- queue (Queue.cpp) ----
    bool Next(MSG* out, const QueueFilter& filter, bool remove);
    void PollBackend();
    // How long until the next timer the filter takes falls due; -1 for none.
    int MillisecondsToNextTimer(const QueueFilter& filter = QueueFilter{});

    // ---- input (Input.cpp) ----
    void TakeInput(const InputEntry& entry);
    std::uint32_t MouseKeyFlags() const;
    void QueueInput(InputEntry entry);

    // ---- timers (Timers.cpp) ----
    Timer* DueTimer(const QueueFilter& filter, std::uint32_t now);
    void KillTimersOf(Hwnd h);

    // ---- BackendHost (Input.cpp, Placement.cpp, Focus.cpp, Show.cpp) ----
    void MouseMoved(Hwnd top, POINT client) override;
    void MouseButton(Hwnd top, os::MouseButton button, bool down, POINT client) override;
    void MouseWheel(Hwnd top, int delta, POINT client) override;
    void Key(Hwnd top, std::uint8_t virtualKey, KeyAction action, std::string_view text) override;
    void Configured(Hwnd top, const RECT& clientOnScreen) override;
    void CloseRequested(Hwnd top) override;
    void Exposed(Hwnd top, const RECT& clientRect) override;
    void FocusChanged(Hwnd top, bool focused) override;
    void MinimizeRequested(Hwnd top, bool minimize) override;
    void FilesDropped(Hwnd top, POINT client, std::vector<std::string> paths) override;

    // ---- dropped files (Drop.cpp) ----
    struct Drop {
        POINT client;
        std::vector<std::string> paths;
    };
    Drop* FindDrop(Hdrop h);
    void FreeDrop(Hdrop h);
    // Asks a top-level window for its least size (WM_GETMINMAXINFO) and keeps it.
    void AskMinTrack(NativeWindow* w);
    // The window rectangle r grown to the window's least size, keeping the edges that
    // did not move since `old` where it can.
    RECT AtLeastMinTrack(const NativeWindow* w, const RECT& r, const RECT& old) const;

    // ---- what the window functions read and change of the state ----
    Backend* Display() const { return backend.get(); }  // null: no display, no windows
    std::uint32_t Now() const { return clock->NowMs(); }
    Hwnd FocusWindow() const { return focus; }
    Hwnd ActiveWindow() const { return active; }
    Hwnd CaptureWindow() const { return capture; }
    POINT CursorPos() const { return cursorPos; }
    const std::vector<NativeWindow*>& InCreationOrder() const { return creationOrder; }  // live windows
    const std::vector<NativeWindow*>& InZOrder() const { return zOrder; }  // live top-level windows, topmost first
    // Down as the input arrived (mouse flags, test helpers) or as of the message most
    // recently taken (GetKeyState): bit 7 down, bit 0 toggled.
    std::uint8_t ArrivedKeyState(std::uint8_t key) const { return arrivedKeys[key]; }
    std::uint8_t TakenKeyState(std::uint8_t key) const { return takenKeys[key]; }
    // The clock's time when that input message arrived (GetMessageTime).
    std::uint32_t TakenInputTime() const { return takenInputTime; }

    // Classes (Classes.cpp); null when no class has that name.
    WindowClassRecord* FindClass(const std::string& name);
    // Answers how many classes there are then; 0 when the name is taken.
    std::size_t AddClass(std::unique_ptr<WindowClassRecord> record);
    // A new top-level window goes on top; SWP with HWND_BOTTOM sends one to the bottom.
    void AddTopLevel(NativeWindow* w) { zOrder.push_back(w); }
    void SendToBottom(NativeWindow* w);
    Hmenu NewMenuHandle() { return Hmenu{nextMenu++}; }
    // Call a window or timer procedure, counted as running (see procedureDepth).
    Lresult CallProcedure(WndProc procedure, Hwnd w, std::uint32_t message, Wparam wParam, Lparam lParam);
    void CallTimerProcedure(TimerProc procedure, Hwnd w, std::uintptr_t id);

    // ---- focus and capture (Focus.cpp) ----
    // A window on its way out gives up capture, focus, visibility and activation,
    // without messages to it.
    void Withdraw(NativeWindow* w);
    // Drops the focus when it lies inside w, without messages.
    void ForgetFocusInside(NativeWindow* w);
    Hwnd SetCaptureTo(NativeWindow* w);
    void ReleaseCaptureNow();

    // ---- queue (Queue.cpp) ----
    void Post(MSG m);  // stamps time and cursor position
    // Waits for the display until input may have come or the next timer the filter
    // takes falls due.
    void WaitForDisplay(const QueueFilter& filter);
    // The text of the key press with this serial, if it is the one most recently taken.
    const std::string* TypedText(std::uint32_t serial) const;
    void RequestQuit(int exitCode);

    // ---- timers (Timers.cpp) ----
    const Timer* FindTimer(Hwnd window, std::uintptr_t id) const;
    std::uintptr_t SetTimer(Hwnd window, std::uintptr_t id, std::uint32_t periodMs, TimerProc procedure);
    bool KillTimer(Hwnd window, std::uintptr_t id);

    // ---- cursor and settings (Resources.cpp) ----
    Hcursor ChangeCursor(Hcursor cursor);  // answers the previous one
    std::int32_t Animation() const { return animation; }
    void SetAnimation(std::int32_t flag) { animation = flag; }

private:
    // ---- state ----
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Clock> clock;

    std::unordered_map<std::string, std::unique_ptr<WindowClassRecord>> classes;
    std::unordered_map<std::uintptr_t, std::unique_ptr<NativeWindow>> windows;
    std::vector<NativeWindow*> creationOrder;  // live windows, oldest first
    std::vector<NativeWindow*> zOrder;         // live top-level windows, topmost first
    std::vector<std::unique_ptr<NativeWindow>> buried;
    std::uintptr_t nextHandle = 0x10000;
    std::uintptr_t nextMenu = 0x20000;
    int procedureDepth = 0;  // window procedures running right now
    int defaultPlacements = 0;

    std::deque<MSG> posted;
    std::deque<InputEntry> input;
    bool quitPending = false;
    int quitCode = 0;
    std::uint32_t nextSerial = 1;
    std::uint32_t lastPoll = 0;
    bool polledOnce = false;

    std::vector<Timer> timers;

    Hwnd focus;
    Hwnd active;
    Hwnd capture;
    Hcursor cursor;
    POINT cursorPos;

    // Keyboard state: as the input arrives (for mouse flags and key messages) and as
    // of the input message most recently taken from the queue (GetKeyState).
    std::array<std::uint8_t, 256> arrivedKeys{};
    std::array<std::uint8_t, 256> takenKeys{};  // bit 7 down, bit 0 toggled
    std::uint32_t takenInputTime = 0;           // the clock's time of that input

    // The text of the key press most recently taken, for TranslateMessage.
    std::uint32_t keyTextSerial = 0;
    std::string keyText;

    // The last button press, for double clicks.
    Hwnd lastClickWindow;
    std::uint32_t lastClickMessage = 0;
    std::uint32_t lastClickTime = 0;
    POINT lastClickPos;

    std::int32_t animation = 0;  // the minimize animation flag; never acted on

    std::unordered_map<std::uintptr_t, Drop> drops;
    std::uintptr_t nextDrop = 0x30000;
};

// The running window system. One exists from StartWindowSystem on; before that a
// system without a backend (which creates no windows) stands in.
WindowSystem& System();

}  // namespace os::detail
