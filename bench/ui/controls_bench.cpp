// Two costs users feel in the controls: a typed character in a long edit, repaint
// included (goal: under 100 us with 10,000 characters), and laying out a form of
// 100 aligned controls (goal: under 50 us). Headless, so only the library's and the
// window system's own work is counted.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/display/headless/Testing.h"
#include "platform/window/Window.h"
#include "ui/behaviours/Alignment.h"
#include "ui/behaviours/LibrarySession.h"
#include "ui/core/XApplet.h"
#include "ui/core/XForm.h"
#include "ui/edit/XEdit.h"

namespace {

class Form : public ui::XForm {};

class Plain : public ui::XControl {
public:
    bool CanFocus() override { return false; }
};

// The application object, the behaviours the program installs for these paths, and
// a shown form of 400 x 200.
class Session {
public:
    Session() {
        Window = ui::New<Form>(ui::Applet);
        Window->SetBounds(ui::MakeRect(100, 100, 100 + 408, 100 + 228));
        Window->Show();
        ui::AppletRunning = true;
        os::testing::RunUntilIdle();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    os::testing::HeadlessSession Headless;
    ui::LibrarySession Library{ui::AlignmentPart | ui::MouseRoutingPart | ui::KeyboardPart};
    Form* Window = nullptr;
};

void BM_TypeIntoLongEdit(benchmark::State& state) {
    Session s;
    auto* edit = ui::New<ui::XEdit>(s.Window);
    edit->SetBounds(ui::MakeRect(10, 10, 390, 32));
    edit->SetText(std::string(static_cast<std::size_t>(state.range(0)), 'x'));
    s.Window->SetFocusedControl(edit);
    edit->SetCaretPos(static_cast<std::int32_t>(state.range(0) / 2));
    os::testing::RunUntilIdle();
    int n = 0;
    for (auto _ : state) {
        // A key press that types one character, then its release; the paint follows.
        os::testing::PressKey(n++ % 2 == 0 ? 'A' : os::VK_BACK);
        os::testing::RunUntilIdle();
    }
    benchmark::DoNotOptimize(edit->Text.size());
}
BENCHMARK(BM_TypeIntoLongEdit)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LayoutHundredAlignedControls(benchmark::State& state) {
    Session s;
    static const std::uint8_t aligns[] = {ui::AlignTop, ui::AlignBottom, ui::AlignLeft, ui::AlignRight};
    for (int i = 0; i < 100; ++i) {
        auto* c = ui::New<Plain>(s.Window);
        c->SetBounds(ui::MakeRect(0, 0, 2, 1));
        c->SetAlign(i == 99 ? std::uint8_t{ui::AlignClient} : aligns[i % 4]);
    }
    ui::RealignChildren(s.Window);
    int wider = 0;
    for (auto _ : state) {
        // A resize of the form by one pixel: every control moves or resizes once.
        const ui::Rect b = s.Window->GetBounds();
        s.Window->SetBounds(ui::MakeRect(b.Left, b.Top, b.Right + ((wider++ % 2) != 0 ? -1 : 1), b.Bottom));
    }
}
BENCHMARK(BM_LayoutHundredAlignedControls)->Unit(benchmark::kMicrosecond);

}  // namespace
