#pragma once
// What the file dialog lists: the entries of one folder, folders first, each group
// sorted by name, files only when they match the chosen filter's patterns.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os::detail {

struct FolderEntry {
    std::string name;
    bool folder = false;
    friend bool operator==(const FolderEntry&, const FolderEntry&) = default;
};

// Whether a file name matches one of the patterns, which are separated by ';'
// ("*.exe;*.dll"). '*' stands for any run of characters, '?' for one byte, and
// letter case does not count. "*.*" matches every name, with a dot or without, and
// an empty pattern list matches everything.
bool MatchesPatterns(std::string_view name, std::string_view patterns);

// Names are compared without regard to letter case first, then byte by byte, so
// that the order is stable.
bool NameLess(const std::string& a, const std::string& b);

// The folder's entries (not "." and "..", nor hidden names starting with '.'); a
// link counts as what it points to. nullopt when the folder cannot be read.
std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder, std::string_view patterns);

}  // namespace os::detail
