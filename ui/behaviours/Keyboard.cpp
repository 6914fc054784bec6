/*
 * Routes the key messages of a form to its controls and moves the focus when a navigation key was
 * not used by them. KeyboardHandler is installed on the applet and gets every message. A press
 * goes first to the capture control, then to the focused control. A release or a character goes
 * only to the focused control. Tab and the paging, Home, End and arrow keys then go to
 * NavigateFocus. NavigateFocus asks CollectFocusStops for the first, last, next and previous stop
 * by TabNumber and focuses the one the key names. FocusMoveProc gives the core's FocusMoveHook the
 * same navigation.
 */
#include "ui/behaviours/Keyboard.h"

#include "platform/window/Window.h"
#include "ui/core/XApplet.h"
#include "ui/core/XForm.h"

namespace ui {

namespace {

MessageHandler KeyHandler() { return MessageHandler::Free<&KeyboardHandler>(); }

enum class Target { None, Next, Previous, First, Last };

Target TargetOf(std::uint32_t code) {
    switch (code) {
    case os::VK_TAB: return Target::Next;
    // Only Tab has a shifted case: Shift+Left gives a code with the high bit set, which falls to
    // None, so it moves nothing.
    case NavigationShiftBit | os::VK_TAB: return Target::Previous;
    case os::VK_PRIOR: return Target::Previous;
    case os::VK_NEXT: return Target::Next;
    case os::VK_END: return Target::Last;
    case os::VK_HOME: return Target::First;
    case os::VK_LEFT: return Target::Previous;
    case os::VK_UP: return Target::Previous;
    case os::VK_RIGHT: return Target::Next;
    case os::VK_DOWN: return Target::Next;
    default: return Target::None;
    }
}

// A control that can no longer take input does not get keys, even if the form
// still names it.
bool TakesInput(XControl* control) { return control != nullptr && control->GetEnabled() && control->IsShowing(); }

}  // namespace

void InstallKeyboard() {
    // Returns early when the handler is already on the applet, so a second call adds no second
    // handler.
    if (Applet == nullptr || IsHandlerInstalled(Applet, KeyHandler())) return;
    InstallHandler(Applet, KeyHandler());
    FocusMoveHook = FocusMoveEvent::Free<&FocusMoveProc>();
}

std::uint8_t KeyShiftState(os::Lparam lParam) {
    std::uint8_t shift = 0;
    // GetKeyState is negative while the key is down as of the message being handled.
    if (os::GetKeyState(os::VK_SHIFT) < 0) shift |= ShiftShift;
    if (os::GetKeyState(os::VK_CONTROL) < 0) shift |= ShiftCtrl;
    if ((static_cast<std::uint32_t>(lParam) & os::KF_ALTDOWN) != 0) shift |= ShiftAlt;
    return shift;
}

void KeyboardHandler(XWindow* sender, os::WindowMessage& message, os::Lresult& result, bool& handled) {
    auto* form = dynamic_cast<XForm*>(sender);
    if (form == nullptr) return;
    const std::uint32_t msg = message.Msg;
    const bool press = msg == os::WM_KEYDOWN || msg == os::WM_SYSKEYDOWN;
    const bool release = msg == os::WM_KEYUP || msg == os::WM_SYSKEYUP;
    const bool character = msg == os::WM_CHAR || msg == os::WM_SYSCHAR;
    if (!press && !release && !character) return;

    const std::uint8_t shift = KeyShiftState(message.LParam);
    std::uint16_t key = static_cast<std::uint16_t>(message.WParam & 0xFFFF);
    bool consumed = false;
    ZWatch formAlive(form);

    if (press) {
        if (TakesInput(form->CaptureControl)) form->CaptureControl->KeyDown(key, shift);
        // A control's KeyDown may destroy the form; from then on no member of it is touched and
        // the message counts as handled.
        if (!formAlive.Alive()) {
            result = 0;
            handled = true;
            return;
        }
        if (key != 0 && TakesInput(form->FocusedControl)) form->FocusedControl->KeyDown(key, shift);
        if (!formAlive.Alive()) {
            result = 0;
            handled = true;
            return;
        }
        // A press counts as used when key is 0 after the controls saw it; a navigation key below
        // overrides this with NavigateFocus's answer.
        consumed = key == 0;
        // Ctrl+Tab or Alt+Tab is not navigation; the range covers Page Up, Page Down, End, Home
        // and the four arrows.
        const bool tab = key == os::VK_TAB && (shift == 0 || shift == ShiftShift);
        if (tab || (key >= os::VK_PRIOR && key <= os::VK_DOWN)) {
            // Any modifier sets the bit, so Ctrl+Down becomes None and stays unused.
            const std::uint32_t code = key | (shift != 0 ? NavigationShiftBit : 0);
            consumed = NavigateFocus(form, form, code);
        }
    } else if (release) {
        if (TakesInput(form->FocusedControl)) {
            form->FocusedControl->KeyUp(key, shift);
            consumed = key == 0;
        }
    } else {
        if (TakesInput(form->FocusedControl)) {
            char c = static_cast<char>(message.WParam & 0xFF);
            form->FocusedControl->KeyPress(c);
            consumed = c == 0;
        }
    }
    if (consumed) {
        result = 0;
        handled = true;
    }
}

void FocusMoveProc(XForm* form, XVisual* visual, std::uint32_t code) { NavigateFocus(form, visual, code); }

void CollectFocusStops(XVisual* visual, XControl* current, XControl*& first, XControl*& last, XControl*& next,
                       XControl*& previous) {
    // Starts past the internal children. A disabled or hidden control is skipped together with its
    // whole subtree; descendants are collected before the control itself.
    for (std::int32_t i = visual->InternalCount; i < visual->ChildCount(); ++i) {
        auto* x = dynamic_cast<XControl*>(visual->Child(i));
        if (x == nullptr || !x->GetEnabled() || !x->IsShowing()) continue;
        CollectFocusStops(x, current, first, last, next, previous);
        const std::int32_t t = x->TabNumber;
        // TabNumber 0 marks a control that is never a stop.
        if (!x->CanFocus() || t == 0) continue;
        if (first == nullptr || first->TabNumber > t) first = x;
        if (last == nullptr || last->TabNumber < t) last = x;
        if (x == current) continue;
        // previous is the largest TabNumber below the current stop, next the smallest above it.
        // With no current control they become the last and the first stop. Equal numbers keep the
        // one found first.
        if ((current == nullptr || current->TabNumber > t) && (previous == nullptr || previous->TabNumber < t)) {
            previous = x;
        }
        if ((current == nullptr || current->TabNumber < t) && (next == nullptr || next->TabNumber > t)) next = x;
    }
}

bool NavigateFocus(XForm* form, XVisual* visual, std::uint32_t code) {
    const Target which = TargetOf(code);
    if (which == Target::None) return false;
    XControl* first = nullptr;
    XControl* last = nullptr;
    XControl* next = nullptr;
    XControl* previous = nullptr;
    CollectFocusStops(visual, form->FocusedControl, first, last, next, previous);
    XControl* target = nullptr;
    switch (which) {
    // Wraps around: Next from the highest stop goes to the first.
    case Target::Next: target = next != nullptr ? next : first; break;
    case Target::Previous: target = previous != nullptr ? previous : last; break;
    case Target::First: target = first; break;
    case Target::Last: target = last; break;
    case Target::None: break;
    }
    if (target != nullptr) target->SetFocused(true);
    // True for any navigation code, even when no stop was found, so the key still counts as used.
    return true;
}

}  // namespace ui
