/*
 * Passes parts and the default font height to UiTest; Settle drains the queue.
 */
#include "tests/ui/controls/ControlsFixture.h"

namespace ui::test {

ControlsTest::ControlsTest(std::uint32_t parts) : UiTest(parts, kDefaultFontHeight) {}

void ControlsTest::Settle() { os::testing::RunUntilIdle(); }

}  // namespace ui::test
