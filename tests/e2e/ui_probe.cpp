// A small program built on the class library, for the end-to-end tests: the
// application object with mouse and keyboard routing, and a form "UI Probe" with
// windowless controls that paint themselves in plain colours. It reports on
// standard output, one line per event, flushed at once:
//   READY                      the form is shown and the loop is about to start
//   DOWN NAME BUTTON X Y       a press reached control NAME at (X, Y) in its own
//   UP NAME BUTTON X Y         coordinates; likewise a release
//   KEYDOWN NAME KEY SHIFT     a key press reached the focused control
//   CHAR NAME HEX              a character reached the focused control
//   FOCUS NAME                 control NAME took the focus
//   SIZE WIDTH HEIGHT          the form's client area has this size now
//   ENDED                      the loop has returned and the library is taken down
//
// Client area 400 x 200 at (104, 124) on the screen. Controls, in client pixels:
//   toggle  (10, 10)-(110, 90)    red; each click turns it green, and back
//   one     (130, 10)-(230, 90)   blue, a focus stop (the first)
//   two     (250, 10)-(350, 90)   teal, a focus stop
//   bar     (10, 110)-(390, 190)  dark grey, holding
//   inner   (30, 130)-(90, 170)   orange, a control inside bar (20, 20 in bar)
// A focused control shows a yellow frame 4 pixels wide, 4 pixels inside its edge.
// The form's own colour (button face grey) fills the rest.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/Surface.h"
#include "platform/display/x11/X11Display.h"
#include "tests/e2e/ProbeLog.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"
#include "ui/behaviours/LibrarySession.h"
#include "ui/core/XApplet.h"
#include "ui/core/XControl.h"
#include "ui/core/XForm.h"

namespace {

using e2e::Log;

constexpr ui::ColorValue kRed = os::RGB(255, 0, 0);
constexpr ui::ColorValue kGreen = os::RGB(0, 255, 0);
constexpr ui::ColorValue kBlue = os::RGB(0, 0, 255);
constexpr ui::ColorValue kTeal = os::RGB(0, 128, 128);
constexpr ui::ColorValue kDarkGrey = os::RGB(64, 64, 64);
constexpr ui::ColorValue kOrange = os::RGB(255, 128, 0);
constexpr ui::ColorValue kFocusFrame = os::RGB(255, 255, 0);

void FillArea(os::Hdc dc, const os::RECT& r, ui::ColorValue color) {
    const os::Hgdi brush = os::CreateSolidBrush(ui::ResolveColor(color));
    os::FillRect(dc, &r, brush);
    os::DeleteObject(brush);
}

// A windowless control that logs the input reaching it. A focus stop paints a
// frame while it holds the focus; a control with a second colour swaps its two
// colours on every click.
class ProbeControl : public ui::XControl {
public:
    std::string Name;
    bool Focusable = false;
    ui::ColorValue OtherColor = ui::ColorNone;

    bool CanFocus() override { return Focusable; }

    void SetFocused(bool take) override {
        const bool before = IsFocused();
        XControl::SetFocused(take);
        if (!before && IsFocused()) Log("FOCUS %s", Name.c_str());
    }

    void Paint(os::Hdc dc, const ui::Rect& r) override {
        PaintChildren(dc, r);
        FillBackground(dc, r);
        if (IsFocused()) {
            // Four strips, so that the middle keeps the control's colour.
            constexpr int kInset = 4;
            constexpr int kWidth = 4;
            const int l = r.Left + kInset;
            const int t = r.Top + kInset;
            const int rt = r.Right - kInset;
            const int b = r.Bottom - kInset;
            FillArea(dc, os::RECT{l, t, rt, t + kWidth}, kFocusFrame);
            FillArea(dc, os::RECT{l, b - kWidth, rt, b}, kFocusFrame);
            FillArea(dc, os::RECT{l, t, l + kWidth, b}, kFocusFrame);
            FillArea(dc, os::RECT{rt - kWidth, t, rt, b}, kFocusFrame);
        }
        ExcludeRect(dc, r);
    }

    void MouseDown(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) override {
        // Only the control the press ends at logs it: the routing passes it on to
        // the child under the pointer first.
        if (ControlAt(x, y, true) == nullptr) Log("DOWN %s %d %d %d", Name.c_str(), button, x, y);
        XControl::MouseDown(button, shift, x, y);
    }

    void MouseUp(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) override {
        if (ControlAt(x, y, true) == nullptr) {
            Log("UP %s %d %d %d", Name.c_str(), button, x, y);
            if (OtherColor != ui::ColorNone && button == ui::ButtonLeft) {
                const ui::ColorValue was = Color;
                SetColor(OtherColor);
                OtherColor = was;
            }
        }
        XControl::MouseUp(button, shift, x, y);
    }

    void KeyDown(std::uint16_t& key, std::uint8_t shift) override {
        Log("KEYDOWN %s %d %d", Name.c_str(), key, shift);
    }

    void KeyPress(char& character) override {
        Log("CHAR %s %02x", Name.c_str(), static_cast<unsigned char>(character));
        character = 0;
    }
};

class ProbeForm : public ui::XForm {
public:
    os::Lresult WindowProc(os::WindowMessage& message) override {
        const os::Lresult result = XForm::WindowProc(message);
        if (message.Msg == os::WM_SIZE) {
            Log("SIZE %d %d", os::LowSigned(message.LParam), os::HighSigned(message.LParam));
        }
        return result;
    }
};

ProbeControl* AddControl(ui::XClass* owner, const char* name, ui::Rect r, ui::ColorValue color, bool focusable) {
    auto* c = new ProbeControl();
    c->Name = name;
    c->Focusable = focusable;  // before Create: it decides the control's place in the focus order
    c->Create(owner);
    c->SetBounds(r);
    c->SetColor(color);
    return c;
}

// The probe's form with its controls, shown.
void ShowProbeForm() {
    auto* form = ui::New<ProbeForm>(ui::Applet);
    form->SetCaption("UI Probe");
    // A sizing frame of 4 and a caption of 20 around a 400 x 200 client area.
    form->SetBounds(ui::MakeRect(100, 100, 100 + 408, 100 + 228));
    ProbeControl* toggle = AddControl(form, "toggle", ui::MakeRect(10, 10, 110, 90), kRed, false);
    toggle->OtherColor = kGreen;
    AddControl(form, "one", ui::MakeRect(130, 10, 230, 90), kBlue, true);
    AddControl(form, "two", ui::MakeRect(250, 10, 350, 90), kTeal, true);
    ProbeControl* bar = AddControl(form, "bar", ui::MakeRect(10, 110, 390, 190), kDarkGrey, false);
    AddControl(bar, "inner", ui::MakeRect(20, 20, 80, 60), kOrange, false);

    form->Show();
}

}  // namespace

int main() {
    {
        const os::X11Session display;
        if (!display.Started()) {
            std::fputs("e2e_ui_probe: no X display\n", stderr);
            return 3;
        }
        const ui::LibrarySession library(ui::MouseRoutingPart | ui::KeyboardPart, 0);
        ShowProbeForm();
        Log("READY");
        ui::Applet->Run();  // frees the application object, the form and its controls
    }
    Log("ENDED");
    return 0;
}

