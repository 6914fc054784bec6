/*
 * Handles path text for the file dialog and answers its few file-system questions through stat,
 * lstat and the password database. The string helpers work only on '/'-separated text and touch no
 * file.
 */
#include "platform/dialogs/DialogPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/files/Process.h"

namespace os::detail {

std::string ResolvePath(const std::string& folder, const std::string& name) {
    const std::string whole = !name.empty() && name[0] == '/' ? name : folder + "/" + name;
    std::vector<std::string> steps;
    std::size_t i = 0;
    // The loop runs up to size() inclusive so that the step after the last '/' is read. For
    // example, "/a/b" with "../c/./d" gives "/a/c/d", and a ".." at the root is dropped.
    while (i <= whole.size()) {
        std::size_t end = whole.find('/', i);
        if (end == std::string::npos) end = whole.size();
        const std::string step = whole.substr(i, end - i);
        if (step == "..") {
            if (!steps.empty()) steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        i = end + 1;
    }
    std::string path;
    for (const std::string& s : steps) path += "/" + s;
    return path.empty() ? "/" : path;
}

std::string ParentFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // A bare name has "." as its parent.
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastStep(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasExtension(const std::string& path) {
    const std::string step = LastStep(path);
    const std::size_t dot = step.rfind('.');
    // dot > 0 keeps a leading dot from counting: ".profile" has no extension, "a.txt" has one.
    return dot != std::string::npos && dot > 0;
}

bool IsFolder(const std::string& path) {
    struct stat st;
    // stat follows links, so a link to a folder counts as a folder here.
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st;
    // A link that leads nowhere still takes the name.
    return lstat(path.c_str(), &st) == 0;
}

std::string CurrentFolder() {
    const std::string folder = GetCurrentDirectory();
    return folder.empty() ? "/" : folder;
}

std::string HomeFolder() {
    // A $HOME that is not a full path is passed over in favour of the password database.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') {
        return user->pw_dir;
    }
    return {};
}

std::string ExpandHome(const std::string& typed, const std::string& home) {
    if (home.empty() || typed.empty() || typed[0] != '~') return typed;
    // "~" and "~/x" are expanded; "~bob" is left as it was typed.
    if (typed.size() > 1 && typed[1] != '/') return typed;
    return home + typed.substr(1);
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

}  // namespace os::detail
