#pragma once
// XCheckBox: a check box that draws its box: a sunken square in the window colour
// with a check mark of five small rectangles.
#include "ui/controls/XCustomCheckBox.h"

namespace ui {

class XCheckBox : public XCustomCheckBox {
public:
    void DrawControl(XCanvas* canvas, const Rect& r) override;
};

}  // namespace ui
