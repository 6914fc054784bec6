#pragma once
// The caret of the focused edit: drawn by inverting a thin rectangle of the form's
// canvas while the edit paints itself, and blinking with one application-wide timer
// whose every step repaints the focused control. A hidden caret is simply a repaint
// without the inversion. It follows the keyboard focus of form windows: a form that
// loses it shows no caret and stops the timer.
//
// Ownership: InstallCaret creates BlinkTimer; UninstallCaret deletes it (the program
// does so when it ends).
#include <cstdint>

#include "platform/window/Types.h"
#include "ui/core/Geometry.h"
#include "ui/core/HandlerChain.h"

namespace ui {

class XEdit;
class XForm;
class ZTimer;

extern ZTimer* BlinkTimer;
// Milliseconds between blink steps.
extern std::int32_t BlinkInterval;
// 0: the caret is drawn on the next paint; 1: it is not.
extern std::uint8_t CaretPhase;
// Carets are drawn at all.
extern bool CaretEnabled;

// Installs the focus handler, the caret hook and the timer once, then switches carets
// on or off. The start-up calls it with true after the keyboard routing and before
// the mouse selection.
void InstallCaret(bool enabled);
// Stops and deletes the timer, takes the handler and the hook away, forgets the form.
void UninstallCaret();
void SetCaretEnabled(bool enabled);
// The procedure behind CaretHook.
void DrawCaret(XEdit* edit, Point& point, Point& size, bool show);
void CaretFocusHandler(XWindow* sender, os::WindowMessage& message, os::Lresult& result, bool& handled);
void BlinkTick(XObject* timer);
// The form whose focused edit last drew a caret, or null (also once it is freed).
XForm* CaretForm();

}  // namespace ui
