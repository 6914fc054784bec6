#pragma once
// Tab completion of a path typed into the file dialog, as shells and other file
// dialogs do it: the last step of the text is completed from the names in the folder
// the text leads to, as far as they agree; a folder that is completed whole gets its
// "/", so that the next Tab goes on inside it.
#include <string>

namespace os::detail {

struct Completion {
    std::string text;    // the typed text, completed as far as the names agree
    int candidates = 0;  // how many names begin with what was typed
};

// `typed` is taken relative to `folder` (after "~" is replaced by `home`); the
// text keeps the user's own form ("~/Doc" becomes "~/Documents/"). Names starting
// with '.' are candidates only when the typed step starts with '.' or `showHidden`
// is set. Letter case counts, unless no name matches with it.
Completion CompletePath(const std::string& typed, const std::string& folder, const std::string& home,
                        bool showHidden);

}  // namespace os::detail
