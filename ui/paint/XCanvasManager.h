#pragma once
// XCanvasManager: gives every native window a canvas and lends a form's paint
// context to it. It fills the core's four window hooks with itself as their object
// half: a canvas for each new window, freed with the window, attached to the device
// context of a paint between its begin and end.
//
// Ownership: at most one manager exists, in CanvasManager; EnsureCanvasManager creates
// it on first need and FreeCanvasManager deletes it when the program ends. The
// canvases it makes belong to their windows' Canvas fields and are deleted by the
// destroyed-window hook.
#include "platform/base/Handles.h"
#include "ui/core/XObject.h"

namespace ui {

class XCanvas;
class XWindow;

class XCanvasManager : public XObject {
public:
    // Installs the four window hooks.
    XCanvasManager();
    // Empties the hooks that still point at this manager.
    ~XCanvasManager() override;

    void WindowCreated(XWindow* window);
    void WindowDestroyed(XWindow* window);
    void PaintBegin(XWindow* window, os::Hdc dc);
    void PaintEnd(XWindow* window, os::Hdc dc);

    // What the paint hooks do with a window's canvas field, apart from the window so
    // that the lending rules can be exercised on their own.
    static void LendContext(XCanvas*& canvas, os::Hdc dc);
    static void TakeBackContext(XCanvas* canvas, os::Hdc dc);
};

extern XCanvasManager* CanvasManager;

// Pushed into a context to take a canvas's own objects out of it; fetched once when
// the manager is created.
extern os::Hgdi StockPen;    // BLACK_PEN
extern os::Hgdi StockBrush;  // NULL_BRUSH
extern os::Hgdi StockFont;   // SYSTEM_FONT

// Creates the manager (and fetches the stock objects) unless it exists.
void EnsureCanvasManager();
// Deletes the manager and empties its hooks; the program calls it when it ends.
void FreeCanvasManager();

// The canvas of a window, created through the created-window hook when it has none;
// null while no manager exists.
XCanvas* WindowCanvas(XWindow* window);

}  // namespace ui
