#pragma once
// Where the file dialog's parts lie in its client area. The dialog and the tests
// that click into it both take their rectangles from here.
#include "platform/base/Geometry.h"
#include "platform/dialogs/DialogLook.h"

namespace os::detail {

struct FileDialogLayout {
    SIZE client;
    POINT lookInLabel;
    RECT folderField;   // the folder shown (read only)
    RECT upButton;
    RECT list;          // the sunken frame of the entry list
    RECT rows;          // where entries are drawn, inside the frame
    RECT scrollBar;     // to the right of the rows, inside the frame
    POINT nameLabel;
    RECT nameField;
    RECT okButton;
    POINT filterLabel;
    RECT filterField;
    RECT cancelButton;
    int rowHeight = 0;
    int visibleRows = 0;

    // The scroll bar's parts: arrow boxes at both ends, the track between them.
    RECT ScrollUpArrow() const;
    RECT ScrollDownArrow() const;
    RECT ScrollTrack() const;
    // The entry row under a point of the rows area: 0 for the top row shown; -1
    // outside the rows.
    int RowAt(POINT p) const;
    RECT Row(int shownIndex) const;
};

FileDialogLayout LayOutFileDialog(const DialogFont& font);

}  // namespace os::detail
