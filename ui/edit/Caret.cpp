/*
 * Keeps the caret's state in globals shared by three entry points. DrawCaret, reached through
 * CaretHook while an edit paints, inverts the caret rectangle when the phase is 0. BlinkTick flips
 * the phase and invalidates the focused control, so the next paint draws or omits the caret.
 * CaretFocusHandler restarts or stops the timer as a form gains or loses focus. Until InstallCaret
 * creates the timer, starting and stopping do nothing.
 */
#include "ui/edit/Caret.h"

#include <memory>

#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"
#include "ui/core/XApplet.h"
#include "ui/core/XForm.h"
#include "ui/core/ZTimer.h"
#include "ui/edit/EditHooks.h"
#include "ui/edit/XEdit.h"
#include "ui/paint/XCanvas.h"
#include "ui/paint/XCanvasManager.h"

namespace ui {

ZTimer* BlinkTimer = nullptr;
std::int32_t BlinkInterval = 0;
std::uint8_t CaretPhase = 0;
bool CaretEnabled = false;

namespace {

constexpr std::int32_t kBlinkInterval = 400;

MessageHandler FocusHandler() { return MessageHandler::Free<&CaretFocusHandler>(); }

// The form may be freed while it is remembered here; the watch then reads null.
std::unique_ptr<ZWatch> WatchedForm;

void StartBlinking() {
    if (BlinkTimer != nullptr) BlinkTimer->SetEnabled(true);
}
void StopBlinking() {
    if (BlinkTimer != nullptr) BlinkTimer->SetEnabled(false);
}

}  // namespace

XForm* CaretForm() { return WatchedForm ? static_cast<XForm*>(WatchedForm->Get()) : nullptr; }

void InstallCaret(bool enabled) {
    // Because of the handler check, a repeated install only changes the enabled state; the timer
    // is created again only together with the handler.
    if (Applet != nullptr && !IsHandlerInstalled(Applet, FocusHandler())) {
        InstallHandler(Applet, FocusHandler());
        CaretHook = CaretEvent::Free<&DrawCaret>();
        BlinkInterval = kBlinkInterval;
        delete BlinkTimer;
        BlinkTimer = new ZTimer();
        BlinkTimer->SetInterval(BlinkInterval);
        BlinkTimer->SetOnTimer(NotifyEvent::Free<&BlinkTick>());
        BlinkTimer->SetEnabled(true);
    }
    SetCaretEnabled(enabled);
}

void UninstallCaret() {
    RemoveHandler(Applet, FocusHandler());
    // The hook is cleared only while it still points at DrawCaret, so another procedure set in its
    // place stays.
    if (CaretHook == CaretEvent::Free<&DrawCaret>()) CaretHook = {};
    delete BlinkTimer;
    BlinkTimer = nullptr;
    WatchedForm.reset();
    CaretPhase = 0;
    CaretEnabled = false;
}

void SetCaretEnabled(bool enabled) {
    if (enabled == CaretEnabled) return;
    CaretEnabled = enabled;
    // Enabling ticks at once: the phase flips and the focused control repaints without waiting for
    // a full interval.
    if (enabled) BlinkTick(BlinkTimer);
    else StopBlinking();
}

void BlinkTick(XObject*) {
    if (AppletTerminating) {
        StopBlinking();
        return;
    }
    if (!AppletRunning) return;
    CaretPhase = static_cast<std::uint8_t>(1 - CaretPhase);
    if (XForm* form = CaretForm()) {
        if (form->FocusedControl != nullptr) form->FocusedControl->Invalidate();
    }
    // Ends the longer first period that a restarted caret gets.
    if (BlinkTimer != nullptr) BlinkTimer->SetInterval(BlinkInterval);
}

void CaretFocusHandler(XWindow* sender, os::WindowMessage& message, os::Lresult&, bool&) {
    if (!AppletRunning) return;
    auto* form = dynamic_cast<XForm*>(sender);
    // Only focus messages sent to forms matter here. The focused control repaints in both cases,
    // so the caret appears or vanishes at once.
    if (form == nullptr || (message.Msg != os::WM_SETFOCUS && message.Msg != os::WM_KILLFOCUS)) return;
    if (form->FocusedControl != nullptr) form->FocusedControl->Invalidate();
    if (message.Msg == os::WM_SETFOCUS) {
        CaretPhase = 0;
        StartBlinking();
    } else {
        StopBlinking();
    }
}

void DrawCaret(XEdit* edit, Point& point, Point& size, bool show) {
    XForm* form = edit->FindForm();
    if (form == nullptr || form->FocusedControl != edit) return;
    // A caret is drawn only for the edit that holds its form's focus, and only while the form's
    // window has the keyboard focus.
    if (!form->NativeExists() || os::GetFocus() != form->Handle) return;
    WatchedForm = std::make_unique<ZWatch>(form);
    if (show) {
        // The caret stays drawn for one and a half periods after every restart.
        CaretPhase = 0;
        StopBlinking();
        // Example: with a 400 ms interval, the first tick after a restart comes at 600 ms;
        // BlinkTick then sets 400 again.
        if (BlinkTimer != nullptr) BlinkTimer->SetInterval(BlinkInterval * 3 / 2);
        StartBlinking();
    } else if (size.X == 0 && size.Y == 0) {
        SetCaretEnabled(false);
    }
    if (!CaretEnabled || CaretPhase != 0) return;
    XCanvas* canvas = WindowCanvas(form);
    // Outside a paint the canvas has no context: the caret is drawn by the next paint.
    if (canvas == nullptr || !canvas->DeviceContext) return;
    const os::Hdc dc = canvas->DeviceContext;
    // DSTINVERT inverts the destination only and ignores the source, so an empty source context is
    // enough.
    os::BitBlt(dc, point.X, point.Y, size.X, size.Y, os::Hdc{}, 0, 0, os::DSTINVERT);
    // The rest of the paint must not cover the caret.
    form->FocusedControl->ExcludeRect(dc, Rect{point.X, point.Y, point.X + size.X, point.Y + size.Y});
}

}  // namespace ui
