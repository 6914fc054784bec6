#pragma once
// What kind of entry a path names, following links: programs that read a file whole
// must refuse what is not a regular file (a folder, a pipe that would block the
// read, a device that never ends) before they open it.
#include <string>

namespace os {

enum class FileKind { Missing, Regular, Folder, Other };

// The kind of entry at path; Missing (with the last error set) when it cannot be
// looked up.
FileKind GetFileKind(const std::string& path);

// True when both paths name the same existing file (same device and inode).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace os
