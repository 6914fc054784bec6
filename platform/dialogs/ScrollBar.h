#pragma once
// A vertical scroll bar of the dialogs: arrow boxes at both ends, the track between
// them and a thumb whose length shows how much of the list is in view and whose
// place shows where. The thumb can be dragged; a press beside it pages.
#include "platform/base/Geometry.h"
#include "platform/dialogs/DialogLook.h"

namespace os::detail {

class ScrollBar {
public:
    enum class Part { None, UpArrow, DownArrow, PageUp, PageDown, Thumb };

    // The bar's rectangle, the number of rows, how many are in view, the first one
    // shown.
    ScrollBar(const RECT& bar, int total, int visible, int top);

    RECT UpArrow() const;
    RECT DownArrow() const;
    RECT Track() const;
    // Empty when every row is in view.
    RECT Thumb() const;
    Part HitTest(POINT p) const;
    int MaxTop() const;
    // The first row to show when the thumb's top edge is dragged to y (clamped).
    int TopForThumbAt(int y) const;

    void Paint(DialogPainter& p) const;

private:
    int ThumbHeight() const;

    RECT bar_;
    int total_;
    int visible_;
    int top_;
};

}  // namespace os::detail
