/*
 * Wraps a folder descriptor and runs each file call relative to it with the *at system calls, so
 * every name is looked up in the folder first opened. Open makes the descriptor, the move
 * operations hand it over and leave -1 behind, and the destructor closes it. Failures go to the
 * last error through FailWithErrno. MoveFile and LinkOpenFile try one way first and fall back to
 * another only on errors that say the first way is unavailable.
 */
#include "platform/files/Folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/Descriptors.h"
#include "platform/files/LastError.h"
#include "platform/files/Syscalls.h"

namespace os {

using detail::Descriptor;
using detail::FailWithErrno;
using detail::HandleOfDescriptor;
using detail::OpenFlags;

namespace {

// Opens through `open` and retries while it is interrupted.
template <class OpenCall>
int Retried(OpenCall open) {
    // Only EINTR repeats the call; any other failure returns at once with errno intact.
    int fd;
    do {
        fd = open();
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

Folder::~Folder() {
    if (fd_ >= 0) sys::Close(fd_);
}

// The moved-from folder gets -1, so its destructor closes nothing.
Folder::Folder(Folder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Folder& Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        // The old descriptor is closed before taking the new one; self-assignment is skipped so
        // the folder does not close its own descriptor.
        if (fd_ >= 0) sys::Close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Folder Folder::Open(const std::string& path, Links links) {
    const char* at = path.empty() ? "." : path.c_str();
    const int nofollow = links == Links::DoNotFollow ? O_NOFOLLOW : 0;
    int fd = Retried([&] { return sys::Open(at, O_RDONLY | O_DIRECTORY | O_CLOEXEC | nofollow, 0); });
    // A folder that can be searched but not read refuses O_RDONLY with EACCES; O_PATH needs no
    // read right and gives a descriptor good for lookups only.
    if (fd < 0 && errno == EACCES) {
        fd = Retried([&] { return sys::Open(at, O_PATH | O_DIRECTORY | O_CLOEXEC | nofollow, 0); });
    }
    // A link that is not followed is no folder to the open (ENOTDIR): say what it is.
    struct stat entry {};
    // ENOTDIR can also mean a plain file, so the lookup without following turns it into ELOOP only
    // when the name is a link.
    if (fd < 0 && errno == ENOTDIR && nofollow != 0 &&
        sys::Fstatat(AT_FDCWD, at, &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode)) {
        errno = ELOOP;
    }
    if (fd < 0) FailWithErrno();
    return Folder(fd);
}

FileHandle Folder::OpenFile(const std::string& name, FileAccess access, FileCreation creation, Links links,
                            unsigned mode) const {
    int flags = OpenFlags(access, creation);
    if (flags < 0) return kInvalidFile;
    // O_NOFOLLOW acts only on the last part of name.
    if (links == Links::DoNotFollow) flags |= O_NOFOLLOW;
    return HandleOfDescriptor(
        Retried([&] { return sys::Openat(fd_, name.c_str(), flags, static_cast<mode_t>(mode)); }));
}

FileHandle Folder::CreateUnnamed(unsigned mode) const {
    return HandleOfDescriptor(
        Retried([&] { return sys::Openat(fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode)); }));
}

bool Folder::Status(const std::string& name, Links links, FileStatus& status) const {
    struct stat st {};
    // Cleared first, so a failed lookup leaves kind as Missing.
    status = {};
    const int flags = links == Links::DoNotFollow ? AT_SYMLINK_NOFOLLOW : 0;
    if (sys::Fstatat(fd_, name.c_str(), &st, flags) != 0) return FailWithErrno();
    status = ToFileStatus(st);
    return true;
}

bool Folder::Link(const std::string& from, const std::string& to) const {
    return sys::Linkat(fd_, from.c_str(), fd_, to.c_str(), 0) == 0 || FailWithErrno();
}

bool Folder::LinkOpenFile(FileHandle file, const std::string& to) const {
    // Through the file's entry in /proc anyone may name a file they hold open; naming
    // the descriptor itself (AT_EMPTY_PATH) needs a privilege, so it only stands in
    // where /proc is missing.
    const std::string self = "/proc/self/fd/" + std::to_string(Descriptor(file));
    // AT_SYMLINK_FOLLOW makes linkat follow the /proc entry to the open file itself rather than
    // link the entry.
    if (sys::Linkat(AT_FDCWD, self.c_str(), fd_, to.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    // ENOENT is taken to mean /proc is missing; any other error is returned.
    if (errno != ENOENT) return FailWithErrno();
    return sys::Linkat(Descriptor(file), "", fd_, to.c_str(), AT_EMPTY_PATH) == 0 || FailWithErrno();
}

bool Folder::MoveFile(const std::string& from, const std::string& to) const {
    if (sys::Renameat(fd_, from.c_str(), fd_, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return FailWithErrno();
    // A hard link fails on an existing name just the same, and the old name is dropped
    // once the new one is in place.
    if (sys::Linkat(fd_, from.c_str(), fd_, to.c_str(), 0) != 0) return FailWithErrno();
    // If the old name cannot be dropped, the new one is removed again so the file is not left with
    // two names; errno is saved first because that unlink may overwrite it.
    if (sys::Unlinkat(fd_, from.c_str(), 0) != 0) {
        const int error = errno;
        sys::Unlinkat(fd_, to.c_str(), 0);
        errno = error;
        return FailWithErrno();
    }
    return true;
}

bool Folder::ReplaceFile(const std::string& from, const std::string& to) const {
    return sys::Renameat(fd_, from.c_str(), fd_, to.c_str(), 0) == 0 || FailWithErrno();
}

bool Folder::DeleteFile(const std::string& name) const {
    return sys::Unlinkat(fd_, name.c_str(), 0) == 0 || FailWithErrno();
}

std::vector<std::string> Folder::Names() const {
    std::vector<std::string> names;
    // A second descriptor is opened because closedir closes the one fdopendir takes, so fd_ stays
    // open; the listing also starts from the first entry.
    const int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        FailWithErrno();
        return names;
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        FailWithErrno();
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

bool Folder::Flush() const { return sys::Fsync(fd_) == 0 || FailWithErrno(); }

}  // namespace os
