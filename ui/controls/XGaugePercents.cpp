/*
 * Writes the gauge's position as its text, the decimal number followed by a percent sign.
 */
#include "ui/controls/XGaugePercents.h"

#include "support/Text.h"

namespace ui {

void XGaugePercents::SetPosition(std::int32_t value) {
    XGauge::SetPosition(value);
    SetText(support::DecimalText(Position) + "%");
}

}  // namespace ui
