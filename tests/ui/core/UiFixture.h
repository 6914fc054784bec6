#pragma once
// A headless session with a fresh application object (a library session with the
// parts a fixture asks for: none for the core's own tests), and small windowless
// controls that record what reaches them and paint themselves in one colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/headless/Testing.h"
#include "tests/platform/gdi/HandleLeakCheck.h"
#include "ui/behaviours/LibrarySession.h"
#include "ui/core/XApplet.h"
#include "ui/core/XControl.h"
#include "ui/core/XForm.h"

namespace ui::test {

// A control that paints its rectangle in its Color and logs its input as text
// ("down 0 5,6", "key 9", "char a").
class TestControl : public XControl {
public:
    bool Focusable = false;
    std::vector<std::string> Log;

    bool CanFocus() override { return Focusable; }
    void MouseMove(std::uint8_t shift, std::int32_t x, std::int32_t y) override;
    void MouseDown(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) override;
    void MouseUp(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) override;
    void KeyDown(std::uint16_t& key, std::uint8_t shift) override;
    void KeyUp(std::uint16_t& key, std::uint8_t shift) override;
    void KeyPress(char& character) override;

    // Keys this control uses (sets to 0).
    std::vector<std::uint16_t> Consumes;
};

class TestForm : public XForm {};

class UiTest : public ::testing::Test {
protected:
    explicit UiTest(std::uint32_t parts = 0, std::int32_t fontHeight = 0);
    ~UiTest() override = default;

    // A shown form 400x200 (client) at 100,100 owned by the application object.
    TestForm* MakeForm();
    // A control owned by `owner`, at r (relative to the owner's client area).
    TestControl* MakeControl(XClass* owner, Rect r, ColorValue color = 0x00FF0000, bool focusable = false);
    // As Run does, without entering its loop: handlers run from now on.
    void StartRunning() { AppletRunning = true; }
    // The client pixel (0x00BBGGRR, like the library's colours) of a form.
    std::uint32_t Pixel(XForm* form, int x, int y);

    os::testing::HeadlessSession session_;
    os::testing::HandleLeakCheck handles_;
    LibrarySession library_;
};

}  // namespace ui::test
