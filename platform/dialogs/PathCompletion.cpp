/*
 * Completes the last step of a typed path from the entries of the folder the rest of the path
 * leads to. CompletePath splits the text at its last '/', expands '~' in the head and resolves it
 * against the current folder, then reads that folder. It collects entries that begin with the
 * stem, first with exact case and, only when none match, with ASCII letter case ignored.
 * CommonStart then gives how far several matches agree without splitting a UTF-8 character.
 */
#include "platform/dialogs/PathCompletion.h"

#include <algorithm>
#include <vector>

#include "platform/dialogs/DialogPaths.h"
#include "platform/dialogs/FolderListing.h"
#include "platform/gdi/Utf8.h"

namespace os::detail {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool BeginsWith(const std::string& name, const std::string& stem, bool ignoreCase) {
    if (name.size() < stem.size()) return false;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        // Only ASCII letters are folded; other bytes, including every byte of a multi-byte
        // character, must match exactly.
        if (ignoreCase ? Lower(name[i]) != Lower(stem[i]) : name[i] != stem[i]) return false;
    }
    return true;
}

// The length of the start all names share, cut back to a whole character.
std::size_t CommonStart(const std::vector<const FolderEntry*>& names) {
    const std::string& first = names.front()->name;
    std::size_t n = first.size();
    for (const FolderEntry* e : names) {
        std::size_t i = 0;
        while (i < n && i < e->name.size() && e->name[i] == first[i]) ++i;
        n = i;
    }
    // The shared byte count may end inside a multi-byte character. For "café" and "cafè" the bytes
    // agree up to and including the first byte of the accented letter, so n is 4, and this walk
    // cuts it back to 3.
    std::size_t boundary = 0;
    for (std::size_t i = 0; i < n;) {
        std::size_t used = 1;
        DecodeChar(first.data() + i, first.size() - i, &used);
        if (i + used > n) break;
        i += used;
        boundary = i;
    }
    return boundary;
}

}  // namespace

Completion CompletePath(const std::string& typed, const std::string& folder, const std::string& home,
                        bool showHidden) {
    Completion result{typed, 0};
    // "~" alone is the home folder: it completes to "~/".
    if (typed == "~" && !home.empty()) {
        result.text = "~/";
        result.candidates = 1;
        return result;
    }
    const std::size_t slash = typed.rfind('/');
    // For "~/Doc" the head is "~/" and the stem is "Doc"; for "notes" the head is empty and the
    // current folder itself is searched.
    const std::string head = slash == std::string::npos ? std::string() : typed.substr(0, slash + 1);
    const std::string stem = slash == std::string::npos ? typed : typed.substr(slash + 1);
    const std::string expanded = ExpandHome(head, home);
    const std::string where = ResolvePath(folder, expanded.empty() ? "." : expanded);

    const FolderRead read = ReadFolder(where);
    // An unreadable folder leaves the text as typed, with no candidates.
    if (read.error != 0) return result;
    // A stem that starts with '.' shows hidden entries even when showHidden is off.
    const bool hidden = showHidden || (!stem.empty() && stem[0] == '.');
    std::vector<const FolderEntry*> matches;
    for (bool ignoreCase : {false, true}) {
        for (const FolderEntry& e : read.entries) {
            if (e.Hidden() && !hidden) continue;
            if (BeginsWith(e.name, stem, ignoreCase)) matches.push_back(&e);
        }
        if (!matches.empty()) break;
    }
    result.candidates = static_cast<int>(matches.size());
    if (matches.empty()) return result;
    if (matches.size() == 1) {
        result.text = head + matches[0]->name + (matches[0]->folder ? "/" : "");
        return result;
    }
    // Several: as far as they agree, but never shorter than what was typed (names
    // that matched only without regard to case may agree on less).
    const std::size_t common = CommonStart(matches);
    // The first match's own spelling replaces the typed stem, so after a case-blind match the case
    // of what was typed may change.
    if (common > stem.size()) result.text = head + matches[0]->name.substr(0, common);
    return result;
}

}  // namespace os::detail
