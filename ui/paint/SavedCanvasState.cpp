/*
 * Copies the chosen pen, brush and font into its own members on construction and assigns them back
 * to the canvas in the destructor, using the same bits both times.
 */
#include "ui/paint/SavedCanvasState.h"

#include "ui/paint/XCanvas.h"

namespace ui {

SavedCanvasState::SavedCanvasState(XCanvas* canvas, std::uint8_t what) : canvas_(canvas), what_(what) {
    if (what_ & SavePen) pen_.Assign(canvas->Pen);
    if (what_ & SaveBrush) brush_.Assign(canvas->Brush);
    if (what_ & SaveFont) font_.Assign(canvas->Font);
}

SavedCanvasState::~SavedCanvasState() {
    if (what_ & SavePen) canvas_->Pen->Assign(&pen_);
    if (what_ & SaveBrush) canvas_->Brush->Assign(&brush_);
    if (what_ & SaveFont) canvas_->Font->Assign(&font_);
}

}  // namespace ui
