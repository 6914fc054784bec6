/*
 * Reads a folder once with readdir and fstatat into a list of entries, then filters and sorts a
 * copy for showing. Matches does case-insensitive '*' and '?' matching, and MatchesPatterns
 * applies it to each item of a ';'-separated list. ShownEntries drops hidden names and
 * non-matching files, then sorts folders ahead of files.
 */
#include "platform/dialogs/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/dialogs/NaturalOrder.h"

namespace os::detail {

namespace {

// Folds only ASCII letters, so other bytes must match exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Wildcard match with backtracking to the last '*': linear in practice.
bool Matches(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Retries with the last '*' taking one more character. For "ab.c" against "*.c", the
            // star takes 'a' and then 'b' before '.' and 'c' match.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Lets unique_ptr close the folder on every return.
struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

int Sign(long long v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// The order of two entries of the same kind in the column asked for, ascending.
int CompareBy(const FolderEntry& a, const FolderEntry& b, SortColumn column) {
    int c = 0;
    // Sizes are compared directly, because subtracting unsigned values would wrap.
    if (column == SortColumn::Size) c = a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
    if (column == SortColumn::Modified) c = Sign(a.modified - b.modified);
    return c != 0 ? c : CompareNames(a.name, b.name);
}

}  // namespace

FolderRead ReadFolder(const std::string& folder) {
    FolderRead read;
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        read.error = errno;
        return read;
    }
    const int fd = dirfd(dir.get());
    // errno is cleared before each readdir, so a null return with errno 0 marks the end and
    // anything else marks a failure.
    errno = 0;
    while (const dirent* e = readdir(dir.get())) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        FolderEntry entry;
        entry.name = std::string(name);
        struct stat st;
        // What a link points to decides; a broken link is still listed by its name.
        if (fstatat(fd, e->d_name, &st, 0) == 0 || fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            entry.folder = S_ISDIR(st.st_mode);
            entry.size = entry.folder ? 0 : static_cast<std::uint64_t>(st.st_size);
            entry.modified = static_cast<std::int64_t>(st.st_mtime);
        } else {
            // Neither stat worked: the folder flag comes from d_type, and size and time stay 0.
            entry.folder = e->d_type == DT_DIR;
        }
        read.entries.push_back(std::move(entry));
        errno = 0;
    }
    // A folder that fails part way (a network folder going away) counts as unreadable.
    if (errno != 0) read.error = errno;
    return read;
}

bool MatchesPatterns(std::string_view name, std::string_view patterns) {
    if (Trim(patterns).empty()) return true;
    while (true) {
        const std::size_t semicolon = patterns.find(';');
        const std::string_view pattern = Trim(patterns.substr(0, semicolon));
        // "*.*" is special-cased because Matches would require a dot. Empty items, as in "a;;b",
        // are skipped.
        if (pattern == "*.*" || (!pattern.empty() && Matches(name, pattern))) return true;
        if (semicolon == std::string_view::npos) return false;
        patterns.remove_prefix(semicolon + 1);
    }
}

std::vector<FolderEntry> ShownEntries(const std::vector<FolderEntry>& read, std::string_view patterns, bool showHidden,
                                      SortOrder order) {
    std::vector<FolderEntry> shown;
    shown.reserve(read.size());
    for (const FolderEntry& e : read) {
        if (e.Hidden() && !showHidden) continue;
        // Folders bypass the patterns so they can always be entered; hidden filtering applies to
        // both kinds.
        if (!e.folder && !MatchesPatterns(e.name, patterns)) continue;
        shown.push_back(e);
    }
    std::sort(shown.begin(), shown.end(), [order](const FolderEntry& a, const FolderEntry& b) {
        // Folders come first whatever the direction; descending only reverses the order within
        // each group.
        if (a.folder != b.folder) return a.folder;
        const int c = CompareBy(a, b, order.column);
        return order.descending ? c > 0 : c < 0;
    });
    return shown;
}

}  // namespace os::detail
