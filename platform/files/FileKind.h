#pragma once
// What kind of entry a path names, and who may do what with it: programs that read a
// file whole must refuse what is not a regular file (a folder, a pipe that would
// block the read, a device that never ends) before they read it, and a file written
// anew in place of another must keep that one's permissions and owner.
#include <string>

#include "platform/files/Files.h"

namespace os {

enum class FileKind { Missing, Regular, Folder, Other };
enum class Links { Follow, DoNotFollow };

// The kind of entry at path; Missing (with the last error set) when it cannot be
// looked up. Without following links, a symbolic link is Other.
FileKind GetFileKind(const std::string& path, Links links = Links::Follow);

// The kind of an open file; Missing (with the last error set) when it cannot be asked.
FileKind GetFileKind(FileHandle file);

// True when path itself is a symbolic link (whatever it points to, if anything).
bool IsSymbolicLink(const std::string& path);

// True when both paths name the same existing file (same device and inode).
bool SameFile(const std::string& a, const std::string& b);

// True when a new entry can be made beside `path` (in the folder that holds it, the
// current folder for a path without "/"); false with the last error set otherwise.
bool CanCreateBeside(const std::string& path);

// Permission bits (set-id and sticky bits included), owner and group of a file.
struct AccessRights {
    unsigned mode = 0;
    unsigned owner = 0;
    unsigned group = 0;
};

// The rights of the file at `path` (links followed). False with the last error set.
bool GetAccessRights(const std::string& path, AccessRights& rights);

// Gives the open file those rights: owner and group where the process may set them
// (a refusal for lack of privilege is not a failure), then the permission bits, last
// so that a change of owner cannot clear set-id bits. False with the last error set
// when the permission bits cannot be set.
bool SetAccessRights(FileHandle file, const AccessRights& rights);

}  // namespace os
