/*
 * Keeps one canvas per window alive through the core's window hooks and lends each paint's device
 * context to that canvas. The constructor points the four hooks at this manager. The creation and
 * destruction hooks make and delete Canvas, and paint begin and end attach and detach the paint's
 * context while marking it borrowed. EnsureCanvasManager must run before a canvas detaches,
 * because it also fetches the stock objects that canvases deselect with.
 */
#include "ui/paint/XCanvasManager.h"

#include "platform/gdi/Gdi.h"
#include "ui/core/Hooks.h"
#include "ui/core/XWindow.h"
#include "ui/paint/XCanvas.h"

namespace ui {

XCanvasManager* CanvasManager = nullptr;
os::Hgdi StockPen;
os::Hgdi StockBrush;
os::Hgdi StockFont;

XCanvasManager::XCanvasManager() {
    WindowCreatedHook = WindowEvent::Bind<&XCanvasManager::WindowCreated>(this);
    WindowDestroyedHook = WindowEvent::Bind<&XCanvasManager::WindowDestroyed>(this);
    PaintBeginHook = PaintEvent::Bind<&XCanvasManager::PaintBegin>(this);
    PaintEndHook = PaintEvent::Bind<&XCanvasManager::PaintEnd>(this);
}

XCanvasManager::~XCanvasManager() {
    // A hook left pointing at a deleted manager would be called with a dangling object.
    if (WindowCreatedHook.Obj == this) WindowCreatedHook = WindowEvent();
    if (WindowDestroyedHook.Obj == this) WindowDestroyedHook = WindowEvent();
    if (PaintBeginHook.Obj == this) PaintBeginHook = PaintEvent();
    if (PaintEndHook.Obj == this) PaintEndHook = PaintEvent();
}

void XCanvasManager::WindowCreated(XWindow* window) {
    // A second call must not lose the canvas the window already has.
    if (window->Canvas == nullptr) window->Canvas = new XCanvas;
}

void XCanvasManager::WindowDestroyed(XWindow* window) {
    // Deleting the canvas detaches it first, and it deletes its context only when that context is
    // not borrowed.
    delete window->Canvas;
    window->Canvas = nullptr;
}

void XCanvasManager::PaintBegin(XWindow* window, os::Hdc dc) { LendContext(window->Canvas, dc); }

void XCanvasManager::PaintEnd(XWindow* window, os::Hdc dc) { TakeBackContext(window->Canvas, dc); }

void XCanvasManager::LendContext(XCanvas*& canvas, os::Hdc dc) {
    if (canvas == nullptr) canvas = new XCanvas;
    // Attaching before setting Borrowed means a context the canvas owned is deleted as it is
    // replaced, while the lent one is kept safe from deletion.
    canvas->SetDeviceContext(dc);
    canvas->Borrowed = true;
}

void XCanvasManager::TakeBackContext(XCanvas* canvas, os::Hdc dc) {
    if (canvas == nullptr) return;
    // Still borrowed here, so detaching does not delete the paint's context.
    if (dc == canvas->DeviceContext) canvas->SetDeviceContext(os::Hdc{});
    // Borrowed is reset even when dc did not match, so a later detach deletes whatever context the
    // canvas then holds.
    canvas->Borrowed = false;
}

void EnsureCanvasManager() {
    if (CanvasManager != nullptr) return;
    CanvasManager = new XCanvasManager;
    StockPen = os::GetStockObject(os::BLACK_PEN);
    StockBrush = os::GetStockObject(os::NULL_BRUSH);
    StockFont = os::GetStockObject(os::SYSTEM_FONT);
}

void FreeCanvasManager() {
    delete CanvasManager;
    CanvasManager = nullptr;
}

XCanvas* WindowCanvas(XWindow* window) {
    if (window == nullptr) return nullptr;
    // Without a set created-window hook, as after the manager's destructor empties it, nothing is
    // created and the result stays null.
    if (window->Canvas == nullptr && WindowCreatedHook.IsSet()) WindowCreatedHook(window);
    return window->Canvas;
}

}  // namespace ui
