#pragma once
// The headless fixture of the core, with what the program installs at start-up for
// its controls: the default font height 18, the layout, the focus frame, mouse and
// keyboard routing. The canvas manager is freed at the end, with its hooks.
#include "tests/ui/core/UiFixture.h"

namespace ui::test {

class ControlsTest : public UiTest {
protected:
    ControlsTest();
    ~ControlsTest() override;
    // Runs the queue (paints included) until nothing is left.
    void Settle();
};

inline constexpr std::uint32_t kFace = 0xC0C0C0;
inline constexpr std::uint32_t kHighlight = 0xDFDFDF;  // face blended with white
inline constexpr std::uint32_t kShadow = 0x606060;     // face blended with black

}  // namespace ui::test
