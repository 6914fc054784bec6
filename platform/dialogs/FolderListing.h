#pragma once
// What the file dialog lists: the entries of one folder as read once, and the part
// of them shown, in the order asked for: folders always first, files only when
// they match the chosen filter's patterns, hidden names only when asked.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace os::detail {

struct FolderEntry {
    std::string name;
    bool folder = false;
    std::uint64_t size = 0;      // bytes; 0 for folders
    std::int64_t modified = 0;   // seconds since 1970 (UTC)
    bool Hidden() const { return !name.empty() && name[0] == '.'; }
    friend bool operator==(const FolderEntry&, const FolderEntry&) = default;
};

struct FolderRead {
    std::vector<FolderEntry> entries;  // in the order the folder gave them
    int error = 0;                     // errno of the failure; 0 when it was read
};

// The folder's entries, "." and ".." left out; a link counts as what it points to
// (a link that leads nowhere as a file of size 0).
FolderRead ReadFolder(const std::string& folder);

// Whether a file name matches one of the patterns, which are separated by ';'
// ("*.exe;*.dll"). '*' stands for any run of characters, '?' for one byte, and
// letter case does not count. "*.*" matches every name, with a dot or without, and
// an empty pattern list matches everything.
bool MatchesPatterns(std::string_view name, std::string_view patterns);

enum class SortColumn { Name, Size, Modified };

struct SortOrder {
    SortColumn column = SortColumn::Name;
    bool descending = false;
    friend bool operator==(const SortOrder&, const SortOrder&) = default;
};

// The entries to show: folders first, each group in the order asked for (equal
// sizes or times by name), files filtered by the patterns, hidden names only with
// `showHidden`.
std::vector<FolderEntry> ShownEntries(const std::vector<FolderEntry>& read, std::string_view patterns, bool showHidden,
                                      SortOrder order);

}  // namespace os::detail
