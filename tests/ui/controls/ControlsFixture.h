#pragma once
// The headless fixture of the core, with what the program installs at start-up for
// its controls: the default font height 18, the layout, the focus frame, mouse and
// keyboard routing. The canvas manager is freed at the end, with its hooks.
#include "tests/ui/core/UiFixture.h"

namespace ui::test {

// What the program installs for its controls, without the edit's companions.
inline constexpr std::uint32_t kControlParts = AlignmentPart | FocusFramePart | MouseRoutingPart | KeyboardPart;

class ControlsTest : public UiTest {
protected:
    explicit ControlsTest(std::uint32_t parts = kControlParts);
    // Runs the queue (paints included) until nothing is left.
    void Settle();
};

inline constexpr std::uint32_t kFace = 0xC0C0C0;
inline constexpr std::uint32_t kHighlight = 0xDFDFDF;  // face blended with white
inline constexpr std::uint32_t kShadow = 0x606060;     // face blended with black

}  // namespace ui::test
