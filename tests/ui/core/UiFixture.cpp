/*
 * Implements the fixture shared by the core UI tests. TestControl writes each input it receives as
 * a text line. It passes mouse input on to XControl, but handles keys itself: it can swallow keys
 * listed in Consumes and swallows every character. UiTest builds shown forms and plain coloured
 * controls, and reads client pixels back from the headless display.
 */
#include "tests/ui/core/UiFixture.h"

#include "platform/window/Window.h"

namespace ui::test {

namespace {
// Formats one log line, e.g. Text("down", 0, 5, 6) gives "down 0 5,6".
std::string Text(const char* what, std::int32_t a, std::int32_t x, std::int32_t y) {
    return std::string(what) + " " + std::to_string(a) + " " + std::to_string(x) + "," + std::to_string(y);
}
}  // namespace

void TestControl::MouseMove(std::uint8_t shift, std::int32_t x, std::int32_t y) {
    Log.push_back(Text("move", shift, x, y));
    XControl::MouseMove(shift, x, y);
}
void TestControl::MouseDown(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) {
    Log.push_back(Text("down", button, x, y));
    XControl::MouseDown(button, shift, x, y);
}
void TestControl::MouseUp(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) {
    Log.push_back(Text("up", button, x, y));
    XControl::MouseUp(button, shift, x, y);
}
// Never calls XControl::KeyDown. A key listed in Consumes is set to 0, and the loop checks every
// entry, so a key listed twice is still simply zeroed.
void TestControl::KeyDown(std::uint16_t& key, std::uint8_t shift) {
    Log.push_back("key " + std::to_string(key) + " " + std::to_string(shift));
    for (std::uint16_t k : Consumes) {
        if (k == key) key = 0;
    }
}
void TestControl::KeyUp(std::uint16_t& key, std::uint8_t) { Log.push_back("keyup " + std::to_string(key)); }
// Every character is logged and then zeroed.
void TestControl::KeyPress(char& character) {
    Log.push_back(std::string("char ") + character);
    character = 0;
}

UiTest::UiTest(std::uint32_t parts, std::int32_t fontHeight) : library_(parts, fontHeight) {}

TestForm* UiTest::MakeForm() {
    auto* form = New<TestForm>(Applet);
    // The window rectangle: a sizing frame of 4 and a caption of 20 around 400x200.
    form->SetBounds(MakeRect(100, 100, 100 + 408, 100 + 228));
    form->Show();
    return form;
}

TestControl* UiTest::MakeControl(XClass* owner, Rect r, ColorValue color, bool focusable) {
    auto* c = new TestControl();
    // Focusable is set before Create, so CanFocus already answers correctly while the control is
    // being created.
    c->Focusable = focusable;
    c->Create(owner);
    c->SetBounds(r);
    c->SetColor(color);
    return c;
}

std::uint32_t UiTest::Pixel(XForm* form, int x, int y) {
    const os::Surface* s = os::testing::ClientPixels(form->Handle);
    // With no surface, returns 0xFFFFFFFF, which no 0x00BBGGRR colour can equal since their top
    // byte is 0.
    if (s == nullptr) return 0xFFFFFFFF;
    return os::ColorFromPixel(s->Pixel(x, y));
}

}  // namespace ui::test
