#pragma once
// XGaugePercents: a gauge that shows its position as a percentage ("42%").
#include <cstdint>

#include "ui/controls/XGauge.h"

namespace ui {

class XGaugePercents : public XGauge {
public:
    void SetPosition(std::int32_t value) override;
};

}  // namespace ui
