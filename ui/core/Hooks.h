#pragma once
// The core's extension hooks. Each is empty until the behaviour that fills it is
// installed at start-up (the canvas manager, the layout, focus and named-tag
// behaviours); an empty hook means the feature is absent. Every call site tests the
// hook before raising it.
#include <cstdint>

#include "platform/base/Handles.h"
#include "ui/core/ColorValue.h"
#include "ui/core/EventRef.h"
#include "ui/core/Geometry.h"

namespace ui {

class XWindow;
class XVisual;
class XControl;
class XForm;

// ---- Windows ----------------------------------------------------------------------
// With each new XWindow at the end of its construction, and at the start of its
// destruction: the canvas manager gives and takes the window's canvas here.
using WindowEvent = EventRef<XWindow*>;
extern WindowEvent WindowCreatedHook;
extern WindowEvent WindowDestroyedHook;
// With a form and the paint's device context when the form starts and ends a paint.
using PaintEvent = EventRef<XWindow*, os::Hdc>;
extern PaintEvent PaintBeginHook;
extern PaintEvent PaintEndHook;

// ---- Controls ---------------------------------------------------------------------
// The container, the new Align value and the container's free area, which the
// layout shrinks by what the container's other aligned children take.
using AlignRectEvent = EventRef<XVisual*, std::uint8_t, Rect&>;
extern AlignRectEvent AlignRectHook;
// Lay out the aligned children of a container again.
using RealignEvent = EventRef<XVisual*>;
extern RealignEvent RealignHook;
// Draw the focus frame of a control in the rectangle, over a face of that colour.
using FocusFrameEvent = EventRef<XControl*, const Rect&, ColorValue>;
extern FocusFrameEvent FocusFrameHook;
// Move a form's focus among the controls of a container by a navigation code.
using FocusMoveEvent = EventRef<XForm*, XVisual*, std::uint32_t>;
extern FocusMoveEvent FocusMoveHook;
// A control's tag: read (the hook may replace the value) and written.
using GetTagEvent = EventRef<XControl*, void*&>;
extern GetTagEvent GetTagHook;
using SetTagEvent = EventRef<XControl*, void*>;
extern SetTagEvent SetTagHook;
// First step of a control's destruction.
using ControlEvent = EventRef<XControl*>;
extern ControlEvent ControlDestroyedHook;

// Empties every hook; the program does this when it ends.
void ClearHooks();

}  // namespace ui
