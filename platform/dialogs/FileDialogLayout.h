#pragma once
// Where the file dialog's parts lie in a client area of a given size. The dialog and
// the tests that click into it both take their rectangles from here.
//
//   [Up] [ the folder shown ...................................... ]
//   +--------+ +-------------------------------------------------+
//   | places | | Name                        | Size  | Modified  |
//   |        | | rows ...                                     |^|
//   |        | |                                              |v|
//   +--------+ +-------------------------------------------------+
//   File name:     [ .................................... ] [ Open ]
//   Files of type: [ .................................. v ] [Cancel]
#include "platform/base/Geometry.h"
#include "platform/dialogs/DialogLook.h"
#include "platform/dialogs/FolderListing.h"

namespace os::detail {

struct FileDialogLayout {
    SIZE client;
    RECT upButton;
    RECT folderField;  // the folder shown (read only)
    RECT places;       // the sunken frame of the places column
    RECT placeRows;    // where places are drawn, inside it
    RECT list;         // the sunken frame of the entry list
    RECT header;       // the column headings, inside the frame, above the rows
    RECT rows;         // where entries are drawn
    RECT scrollBar;    // to the right of the rows, below the headings
    int sizeLeft = 0;      // where the Size column begins (the Name column ends)
    int modifiedLeft = 0;  // where the Modified column begins
    POINT nameLabel;
    RECT nameField;
    RECT okButton;
    POINT filterLabel;
    RECT filterField;
    RECT cancelButton;
    int rowHeight = 0;
    int visibleRows = 0;
    int visiblePlaces = 0;

    RECT Row(int shownIndex) const;
    // The entry row under a point: 0 for the top row shown; -1 outside the rows.
    int RowAt(POINT p) const;
    RECT PlaceRow(int shownIndex) const;
    int PlaceAt(POINT p) const;
    RECT Heading(SortColumn column) const;
    // Whether a point lies on a heading, and on which.
    bool HeadingAt(POINT p, SortColumn* column) const;
};

// The parts laid out in a client area of this size; a size below the minimum is
// laid out at the minimum (the window shows its top left part).
FileDialogLayout LayOutFileDialog(const DialogFont& font, SIZE client);
// The size the dialog opens at, the first time.
SIZE DefaultFileDialogSize(const DialogFont& font);
// The smallest size at which every part still shows.
SIZE MinimumFileDialogSize(const DialogFont& font);

}  // namespace os::detail
