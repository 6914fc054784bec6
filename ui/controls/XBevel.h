#pragma once
// XBevel: the plain bevel, a frame with nothing inside but what its owner puts there;
// the base of panels and check boxes.
#include "ui/controls/XCustomBevel.h"

namespace ui {

class XBevel : public XCustomBevel {
public:
    void SetDefaultSize() override;
};

}  // namespace ui
