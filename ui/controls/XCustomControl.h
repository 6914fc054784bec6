#pragma once
// XCustomControl: the base of every control that paints itself with its form's
// canvas. It adds the focus frame of a focused control and DrawControl, the drawing
// operation each control replaces; every replacement ends with this class's version,
// which takes the painted rectangle out of what is left to paint.
#include "ui/core/EventRef.h"
#include "ui/core/XControl.h"

namespace ui {

class XCanvas;

class XCustomControl : public XControl {
public:
    void Create(XClass* owner) override;
    bool CanFocus() override { return false; }
    void Paint(os::Hdc dc, const Rect& r) override;
    void PaintChildren(os::Hdc dc, const Rect& r) override;

    virtual Rect GetFocusRect();
    virtual void DrawControl(XCanvas* canvas, const Rect& r);

    // Raised when the content may need another size or placement.
    NotifyEvent OnLayoutChange;
    bool ShowFocus = false;
};

}  // namespace ui
