#pragma once
// SavedCanvasState: keeps a copy of a canvas's pen, brush and font (or of those asked
// for) for the length of a scope and gives them back to the canvas at its end. A
// control that paints with its own font or colours on a shared canvas (the form's)
// changes them freely in between and never leaves them to the next control. Giving an
// object back drops its platform handle, so a routine saves only what it changes.
#include <cstdint>

#include "ui/paint/XBrush.h"
#include "ui/paint/XFont.h"
#include "ui/paint/XPen.h"

namespace ui {

class XCanvas;

// What a SavedCanvasState keeps.
inline constexpr std::uint8_t SavePen = 0x01;
inline constexpr std::uint8_t SaveBrush = 0x02;
inline constexpr std::uint8_t SaveFont = 0x04;

class SavedCanvasState {
public:
    explicit SavedCanvasState(XCanvas* canvas, std::uint8_t what = SavePen | SaveBrush | SaveFont);
    ~SavedCanvasState();
    SavedCanvasState(const SavedCanvasState&) = delete;
    SavedCanvasState& operator=(const SavedCanvasState&) = delete;

private:
    XCanvas* canvas_;
    std::uint8_t what_;
    XPen pen_;
    XBrush brush_;
    XFont font_;
};

}  // namespace ui
