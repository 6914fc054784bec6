/*
 * Drives the real main form on the headless backend. The constructor clears injected faults,
 * builds the form with StartUp, marks the applet as running and drains the queue. Every helper
 * that sends input ends with Settle, so its handlers have run before the test looks. QuitRequested
 * only peeks, so a queued quit stays for later checks.
 */
#include "tests/maker/MakerFixture.h"

#include "maker/StartUp.h"
#include "platform/window/Window.h"
#include "ui/controls/XCustomButton.h"
#include "ui/core/XApplet.h"
#include "ui/edit/XEdit.h"

namespace maker::test {

MakerTest::MakerTest() {
    os::testing::Faults() = {};
    form_ = StartUp();
    ui::AppletRunning = true;  // as inside Run's loop
    Settle();
}

MakerTest::~MakerTest() {
    os::testing::Faults() = {};
    // Cleared so a folder remembered in this test does not carry into the next.
    LastFolder.clear();
}

std::string MakerTest::File(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ / name;
    os::testing::WriteWholeFile(path, bytes);
    return path;
}

void MakerTest::Type(ui::XEdit* edit, const std::string& text) {
    edit->SetText(text);
    Settle();
}

void MakerTest::Name(const std::string& oldPath, const std::string& newPath) {
    Type(form_->OldFileEdit, oldPath);
    Type(form_->NewFileEdit, newPath);
}

void MakerTest::PressCreate() {
    form_->SetFocusedControl(form_->CreateButton);
    os::testing::PressKey(os::VK_RETURN);
    Settle();
}

bool MakerTest::QuitRequested() {
    os::MSG msg;
    return os::PeekMessage(&msg, os::Hwnd{}, os::WM_QUIT, os::WM_QUIT, os::PM_NOREMOVE);
}

std::uint32_t MakerTest::Pixel(int x, int y) {
    const os::Surface* s = os::testing::ClientPixels(form_->Handle);
    return s != nullptr ? os::ColorFromPixel(s->Pixel(x, y)) : 0xFFFFFFFF;
}

}  // namespace maker::test
