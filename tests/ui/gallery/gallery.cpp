// The gallery: every control of the class library in its states on one form, for
// people to look at and for the end-to-end tests to drive.
//   ui_gallery            a real window on the X display
//   ui_gallery --png FILE the same form drawn headless, saved as a picture
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/display/headless/Testing.h"
#include "platform/display/x11/X11Display.h"
#include "platform/gdi/Png.h"
#include "platform/window/Window.h"
#include "ui/behaviours/LibrarySession.h"
#include "ui/controls/XBevel.h"
#include "ui/controls/XButton.h"
#include "ui/controls/XCheckBox.h"
#include "ui/controls/XGaugePercents.h"
#include "ui/controls/XLabel.h"
#include "ui/controls/XPanel.h"
#include "ui/core/XApplet.h"
#include "ui/core/XForm.h"
#include "ui/edit/XEdit.h"
#include "ui/paint/DefaultFont.h"
#include "ui/paint/XFont.h"

namespace ui {
namespace {

// Lays out one form holding labels, bevels, panels, buttons, gauges, check boxes, edits and a
// status bar, each in the states worth seeing, then either runs it in an X window or draws it
// headless into a PNG file. BuildGallery fills the form's Status, Check and Edit pointers before
// Show, and Clicked and CheckChanged rely on them. Both handlers write the status bar and print
// one flushed line to stdout, so a test driving the process can read each event as it happens.
// SavePicture and ShowWindow both start the display session first and the library session second,
// and only then build the form, because the form is created under Applet.
class GalleryForm : public XForm {
public:
    XLabel* Status = nullptr;
    XCheckBox* Check = nullptr;
    XEdit* Edit = nullptr;

    // A sender that is not a button is ignored. The button's down state is cleared first, so the
    // press does not stay drawn. The line is flushed at once so that a reader on a pipe sees it
    // before the next event.
    void Clicked(XObject* sender) {
        auto* button = dynamic_cast<XButton*>(sender);
        if (button == nullptr) return;
        button->SetDown(false);
        Status->SetText("Clicked: " + button->GetCaption());
        std::printf("click %s edit=%s\n", button->GetCaption().c_str(), Edit->Text.c_str());
        std::fflush(stdout);
    }
    // Reads the state from Check, not from the sender, so it only reports correctly for the box
    // that Check points to.
    void CheckChanged(XObject*) {
        Status->SetText(Check->Checked ? "Checked" : "Unchecked");
        std::printf("checked %d\n", Check->Checked ? 1 : 0);
        std::fflush(stdout);
    }
};

// The label keeps its automatic size; only its top-left corner is placed.
XLabel* Caption(XClass* owner, const char* text, int x, int y) {
    XLabel* label = NewLabel(owner, text);
    label->MoveTo(MakePoint(x, y));
    return label;
}

// Every button made here reports to the form's Clicked. A caller that wants no report must reset
// OnClick afterwards.
XButton* Button(GalleryForm* form, const char* caption, int x, int y) {
    auto* b = New<XButton>(form);
    b->SetCaption(caption);
    b->MoveTo(MakePoint(x, y));
    b->OnClick = NotifyEvent::Bind<&GalleryForm::Clicked>(form);
    return b;
}

// Needs a live LibrarySession, because the form is owned by Applet. MakeRect takes left, top,
// right and bottom, so the form is 528 by 344 with its corner at (100, 100).
GalleryForm* BuildGallery() {
    auto* form = New<GalleryForm>(Applet);
    form->SetStyle(form->Style & ~0x10000u);  // no maximize box
    form->SetCaption("Control gallery");
    form->SetBounds(MakeRect(100, 100, 100 + 528, 100 + 344));

    Caption(form, "Labels", 8, 8);
    const char* alignments[] = {"Left", "Centred", "Right"};
    // Three frames of 100 by 24, one every 104 pixels; for example, i = 2 gives x from 216 to 316.
    // The label fills 98 by 22 of its frame, and its alignment value is the index i, in the order
    // of the names array.
    for (int i = 0; i < 3; ++i) {
        auto* frame = New<XPanel>(form);
        frame->SetBevelOuter(BevelLowered);
        frame->SetBounds(MakeRect(8 + i * 104, 28, 8 + i * 104 + 100, 52));
        XLabel* l = NewLabel(frame, alignments[i]);
        l->SetAutoSize(false);
        l->SetBounds(MakeRect(0, 0, 98, 22));
        l->SetAlignment(static_cast<std::uint8_t>(i));
        l->SetVerticalAlignment(TextMiddle);
    }
    XLabel* colored = NewLabel(form, "On white");
    colored->SetColor(0xFFFFFF);
    colored->MoveTo(MakePoint(324, 32));

    Caption(form, "Bevels and panels", 8, 60);
    // Of the three bevels, raised drops only its inner edge, lowered also lowers its outer edge,
    // and both keeps the defaults.
    auto* raised = New<XBevel>(form);
    raised->SetBounds(MakeRect(8, 80, 48, 120));
    raised->SetBevelInner(BevelNone);
    auto* lowered = New<XBevel>(form);
    lowered->SetBounds(MakeRect(56, 80, 96, 120));
    lowered->SetBevelOuter(BevelLowered);
    lowered->SetBevelInner(BevelNone);
    auto* both = New<XBevel>(form);
    both->SetBounds(MakeRect(104, 80, 144, 120));
    auto* panel = New<XPanel>(form);
    panel->SetBounds(MakeRect(152, 80, 312, 120));
    panel->SetCaption("Panel caption");

    Caption(form, "Buttons", 8, 128);
    Button(form, "Normal", 8, 148);
    XButton* pressed = Button(form, "Pressed", 90, 148);
    // The handler is emptied because Clicked would call SetDown(false) and undo the pressed look
    // this button exists to show.
    pressed->OnClick = NotifyEvent();
    pressed->SetDown(true);
    XButton* disabled = Button(form, "Disabled", 180, 148);
    disabled->SetEnabled(false);
    // Blending the text colour with the button face gives the disabled caption a greyed colour.
    disabled->CaptionFont()->SetColor(BlendColors(ColorWindowText, ColorButtonFace));
    XButton* focused = Button(form, "Focused", 272, 148);

    Caption(form, "Gauges", 8, 180);
    // The values cover both ends of the percent range, the first steps above zero and the middle.
    // Each gauge fills a 68 by 20 lowered frame, one every 72 pixels.
    const int positions[] = {0, 1, 2, 50, 100};
    for (int i = 0; i < 5; ++i) {
        auto* frame = New<XPanel>(form);
        frame->SetBevelOuter(BevelNone);
        frame->SetBevelInner(BevelLowered);
        frame->SetBounds(MakeRect(8 + i * 72, 200, 8 + i * 72 + 68, 220));
        auto* gauge = New<XGaugePercents>(frame);
        gauge->SetAlign(AlignClient);
        gauge->SetPosition(positions[i]);
    }

    Caption(form, "Check boxes", 8, 228);
    auto* unchecked = New<XCheckBox>(form);
    unchecked->SetCaption("Unchecked");
    unchecked->MoveTo(MakePoint(8, 248));
    auto* checked = New<XCheckBox>(form);
    checked->SetCaption("Checked");
    checked->SetChecked(true);
    checked->MoveTo(MakePoint(120, 248));
    auto* grey = New<XCheckBox>(form);
    grey->SetCaption("Disabled");
    grey->SetChecked(true);
    grey->SetEnabled(false);
    grey->MoveTo(MakePoint(220, 248));
    // Only the unchecked box is wired, and Check must point to that same box, because CheckChanged
    // reads Check.
    form->Check = unchecked;
    unchecked->OnCheckedChange = NotifyEvent::Bind<&GalleryForm::CheckChanged>(form);

    Caption(form, "Edit", 340, 128);
    form->Edit = New<XEdit>(form);
    form->Edit->SetBounds(MakeRect(340, 148, 516, 170));
    form->Edit->SetText("Type here");
    auto* selected = New<XEdit>(form);
    selected->SetBounds(MakeRect(340, 176, 516, 198));
    selected->SetText("Selected text");
    // Selects the first 8 characters, "Selected", of the text.
    selected->SetSelStart(0);
    selected->SetSelLength(8);

    // The panel is 22 pixels high and docks to the bottom. Its label fills it and becomes the
    // Status that both handlers write.
    auto* statusBar = New<XPanel>(form);
    statusBar->SetBevelOuter(BevelLowered);
    statusBar->SetHeight(22);
    statusBar->SetAlign(AlignBottom);
    form->Status = NewLabel(statusBar, "Ready");
    form->Status->SetAutoSize(false);
    form->Status->SetAlign(AlignClient);

    // Focus is given after Show, to the Focused button, so that the drawn form shows a focus frame
    // on it.
    form->Show();
    form->SetFocusedControl(focused);
    return form;
}

// Every behaviour a form of controls needs (the named tags and the resize repaint
// play no part in a still picture).
constexpr std::uint32_t kGalleryParts = AlignmentPart | FocusFramePart | MouseRoutingPart | KeyboardPart |
                                        EditCompanionsPart;

// Returns 0 once the PNG is written, and 1 if the form has no client pixels or the file cannot be
// written. RunUntilIdle lets the headless display work through the pending messages before the
// pixels are read. The library session is declared after the display session, so it ends first.
int SavePicture(const char* path) {
    os::testing::HeadlessSession session;
    LibrarySession library(kGalleryParts);
    Applet->SetCaption("Gallery");
    GalleryForm* form = BuildGallery();
    AppletRunning = true;
    os::testing::RunUntilIdle();
    const os::Surface* pixels = os::testing::ClientPixels(form->Handle);
    const bool saved = pixels != nullptr && os::SaveSurfacePng(*pixels, path);
    if (!saved) std::fprintf(stderr, "ui_gallery: cannot write %s\n", path);
    return saved ? 0 : 1;
}

// Returns 3 without creating the library when no X display can be opened. Otherwise Run blocks
// until the applet ends, and the function then returns 0.
int ShowWindow() {
    const os::X11Session display;
    if (!display.Started()) {
        std::fputs("ui_gallery: no X display\n", stderr);
        return 3;
    }
    const LibrarySession library(kGalleryParts);
    Applet->SetCaption("Gallery");
    BuildGallery();
    Applet->Run();
    return 0;
}

}  // namespace
}  // namespace ui

// Exit codes are 0 for success, 1 when the picture could not be saved, 2 for wrong arguments and 3
// when there is no X display.
int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--png") == 0) return ui::SavePicture(argv[2]);
    if (argc == 1) return ui::ShowWindow();
    std::fputs("usage: ui_gallery [--png FILE]\n", stderr);
    return 2;
}
