#pragma once
// What kind of entry a path names, and who may do what with it: programs that read a
// file whole must refuse what is not a regular file (a folder, a pipe that would
// block the read, a device that never ends) before they read it, and a file written
// anew in place of another must keep that one's permissions and owner.
#include <cstdint>
#include <string>

#include "platform/files/Files.h"

struct stat;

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

// Which file an open file or a name is, and what can tell that it changed: a program
// that read a file and later replaces it by name compares two of these.
struct FileStatus {
    FileKind kind = FileKind::Missing;  // a symbolic link looked at itself is Other
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since the epoch
    std::int64_t changed = 0;   // the status change time, in nanoseconds
    unsigned mode = 0;          // permission bits with the set-id and sticky bits
    unsigned owner = 0;
    unsigned group = 0;
    std::uint64_t links = 0;

    bool SameFile(const FileStatus& other) const { return device == other.device && inode == other.inode; }
};

FileStatus ToFileStatus(const struct stat& st);

// The status of an open file (fstat). False with the last error set.
bool GetFileStatus(FileHandle file, FileStatus& status);

// Permission bits (set-id and sticky bits included), owner and group of a file.
struct AccessRights {
    unsigned mode = 0;
    unsigned owner = 0;
    unsigned group = 0;
};

// Gives the open file the owner and group of `rights` where the process may set them:
// a refusal for lack of privilege is not a failure (the group alone is then tried, a
// group the user belongs to). False with the last error set when it fails otherwise.
bool SetOwner(FileHandle file, const AccessRights& rights);

// Sets the permission bits (set-id and sticky bits included). Done after the owner, so
// that a change of owner cannot clear set-id bits. False with the last error set.
bool SetMode(FileHandle file, unsigned mode);

}  // namespace os
