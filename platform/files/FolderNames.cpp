/*
 * Lists a folder's entry names by path, setting the last error when the folder cannot be opened.
 */
#include "platform/files/FolderNames.h"

#include <dirent.h>

#include <cerrno>
#include <cstring>

#include "platform/files/LastError.h"

namespace os {

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        SetLastError(errno);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // Every folder lists itself and its parent; both are skipped.
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace os
