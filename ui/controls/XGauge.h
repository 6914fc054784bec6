#pragma once
// XGauge: a progress bar made of a label. It paints its text twice, once over the
// filled part in the bar colours and once over the rest in its ordinary colours,
// each clipped to its part, so the text changes colour exactly where the bar's edge
// crosses it.
#include <cstdint>

#include "ui/controls/XLabel.h"

namespace ui {

class XGauge : public XLabel {
public:
    void Create(XClass* owner) override;
    void DrawControl(XCanvas* canvas, const Rect& r) override;
    virtual void SetPosition(std::int32_t value);

    ColorValue BarColor = ColorActiveCaption;
    ColorValue BarTextColor = ColorCaptionText;
    std::int32_t Minimum = 0;
    std::int32_t Maximum = 100;
    std::int32_t Position = 0;
    bool Painting = false;
};

}  // namespace ui
