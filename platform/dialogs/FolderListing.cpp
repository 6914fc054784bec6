#include "platform/dialogs/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace os::detail {

namespace {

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

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

}  // namespace

bool MatchesPatterns(std::string_view name, std::string_view patterns) {
    if (Trim(patterns).empty()) return true;
    while (true) {
        const std::size_t semicolon = patterns.find(';');
        const std::string_view pattern = Trim(patterns.substr(0, semicolon));
        if (pattern == "*.*" || (!pattern.empty() && Matches(name, pattern))) return true;
        if (semicolon == std::string_view::npos) return false;
        patterns.remove_prefix(semicolon + 1);
    }
}

bool NameLess(const std::string& a, const std::string& b) {
    const bool caseLess = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                       [](char x, char y) { return Lower(x) < Lower(y); });
    if (caseLess) return true;
    const bool caseGreater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                          [](char x, char y) { return Lower(x) < Lower(y); });
    return !caseGreater && a < b;
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder, std::string_view patterns) {
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) return std::nullopt;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<FolderEntry> entries;
    while (const dirent* e = readdir(dir.get())) {
        const std::string name = e->d_name;
        if (name.empty() || name[0] == '.') continue;
        bool isFolder = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st;
            isFolder = stat((prefix + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        if (!isFolder && !MatchesPatterns(name, patterns)) continue;
        entries.push_back(FolderEntry{name, isFolder});
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        if (a.folder != b.folder) return a.folder;
        return NameLess(a.name, b.name);
    });
    return entries;
}

}  // namespace os::detail
