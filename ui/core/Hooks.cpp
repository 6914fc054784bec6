/*
 * Storage for the core's hooks, each starting empty, and ClearHooks, which resets every one of
 * them.
 */
#include "ui/core/Hooks.h"

namespace ui {

WindowEvent WindowCreatedHook;
WindowEvent WindowDestroyedHook;
PaintEvent PaintBeginHook;
PaintEvent PaintEndHook;
AlignRectEvent AlignRectHook;
RealignEvent RealignHook;
FocusFrameEvent FocusFrameHook;
FocusMoveEvent FocusMoveHook;
GetTagEvent GetTagHook;
SetTagEvent SetTagHook;
ControlEvent ControlDestroyedHook;

// Assigning {} nulls both halves, so IsSet answers false afterwards.
void ClearHooks() {
    WindowCreatedHook = {};
    WindowDestroyedHook = {};
    PaintBeginHook = {};
    PaintEndHook = {};
    AlignRectHook = {};
    RealignHook = {};
    FocusFrameHook = {};
    FocusMoveHook = {};
    GetTagHook = {};
    SetTagHook = {};
    ControlDestroyedHook = {};
}

}  // namespace ui
