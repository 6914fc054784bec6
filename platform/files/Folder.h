#pragma once
// A folder opened once, and the file operations relative to it. A program that
// checks a file and later replaces it works through one of these, so that every step
// happens in the folder it looked at first: a folder renamed or swapped for a link
// meanwhile cannot send a later step elsewhere.
#include <string>
#include <vector>

#include "platform/files/FileKind.h"
#include "platform/files/Files.h"

namespace os {

// Owns its descriptor: Open makes it, the destructor closes it.
class Folder {
public:
    Folder() = default;
    ~Folder();
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // Opens the folder at `path` ("" is the current folder). Links on the way are
    // followed; with Links::DoNotFollow the folder's own name must not be a symbolic
    // link (the open fails with ELOOP). Where it may be searched but not read, it is
    // opened for lookups only: then it can neither be listed nor flushed. An invalid
    // folder, with the last error set, when it cannot be opened.
    static Folder Open(const std::string& path, Links links = Links::Follow);

    explicit operator bool() const { return fd_ >= 0; }

    // Opens `name` as CreateFile does. With Links::DoNotFollow a symbolic link is not
    // followed: opening one fails with ELOOP (and creating never goes through one).
    FileHandle OpenFile(const std::string& name, FileAccess access, FileCreation creation, Links links,
                        unsigned mode = 0666) const;

    // A new file for writing that has no name yet (it vanishes when closed unless
    // LinkOpenFile names it). kInvalidFile, with the last error set, where the file
    // system cannot make one (EOPNOTSUPP, EISDIR).
    FileHandle CreateUnnamed(unsigned mode) const;

    // The status of the entry `name`. False with the last error set when it cannot be
    // looked up (status.kind is Missing then).
    bool Status(const std::string& name, Links links, FileStatus& status) const;

    // Gives the file `from` the second name `to`; never replaces (EEXIST).
    bool Link(const std::string& from, const std::string& to) const;
    // Gives an open file (named or not, in this folder) the name `to`; never replaces.
    bool LinkOpenFile(FileHandle file, const std::string& to) const;
    // Renames without replacing: fails when `to` exists. Where the file system cannot
    // rename without replacing, a link and an unlink do the same.
    bool MoveFile(const std::string& from, const std::string& to) const;
    // Renames `from` over `to` in one step.
    bool ReplaceFile(const std::string& from, const std::string& to) const;
    bool DeleteFile(const std::string& name) const;

    // The names of its entries ("." and ".." left out); empty when it cannot be read.
    std::vector<std::string> Names() const;

    // Makes its entries durable, so that a rename in it survives a crash.
    bool Flush() const;

private:
    explicit Folder(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace os
