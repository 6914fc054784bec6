// Files dropped on the main form from a file manager: one file dropped on a row (its
// caption, its path or its Browse button) becomes that row's path, with the same
// change event as typing, so that the proposal and the button follow; two files
// dropped anywhere fill the old and the new row in the order given. While a run works,
// drops are refused like every other change of the paths.
#include "maker/XMyForm.h"
#include "platform/window/Drop.h"
#include "ui/controls/XLabel.h"
#include "ui/controls/XPanel.h"
#include "ui/edit/SingleLine.h"
#include "ui/edit/XEdit.h"

namespace maker {

using namespace ui;

namespace {

bool Inside(XVisual* visual, const os::POINT& p) {
    const Rect r = visual->GetRectInWindow();
    return p.x >= r.Left && p.x < r.Right && p.y >= r.Top && p.y < r.Bottom;
}

}  // namespace

void XMyForm::FilesDropped(os::Hdrop drop) {
    std::vector<std::string> paths;
    for (std::uint32_t i = 0; i < os::DragQueryFileCount(drop); ++i) {
        paths.push_back(WithoutLineBreaks(os::DragQueryFile(drop, i)));
    }
    os::POINT at{};
    const bool placed = os::DragQueryPoint(drop, &at);
    os::DragFinish(drop);
    if (Starting || Running || !OldFileEdit->GetEnabled()) return;

    ZWatch alive(this);
    if (paths.size() == 2) {
        OldFileEdit->SetText(paths[0]);
        if (alive.Alive()) NewFileEdit->SetText(paths[1]);
        return;
    }
    if (paths.size() != 1 || !placed) return;
    struct Row {
        XLabel* label;
        XPanel* panel;
        XEdit* edit;
    };
    for (const Row& row : {Row{OldFileLabel, OldFilePanel, OldFileEdit}, Row{NewFileLabel, NewFilePanel, NewFileEdit},
                           Row{PatchFileLabel, PatchFilePanel, PatchFileEdit}}) {
        if (Inside(row.label, at) || Inside(row.panel, at)) {
            row.edit->SetText(paths[0]);
            return;
        }
    }
}

}  // namespace maker
