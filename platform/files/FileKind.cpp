/*
 * Answers what kind of entry a path or open file is, whether two paths name one file, and whether
 * a folder takes new entries. It also turns stat results into FileStatus, which callers compare
 * before and after. Failures record errno through SetLastError. Where no system call ran, as with
 * an invalid handle or a non-folder parent, EBADF or ENOTDIR is set by hand. SetOwner must run
 * before SetMode, so a change of owner cannot clear set-id bits that SetMode then sets.
 */
#include "platform/files/FileKind.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/Descriptors.h"
#include "platform/files/LastError.h"
#include "platform/files/Syscalls.h"

namespace os {

using detail::Descriptor;

namespace {

// Pipes, sockets, devices and symbolic links seen through lstat all fall to Other.
FileKind KindOf(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return FileKind::Regular;
    if (S_ISDIR(st.st_mode)) return FileKind::Folder;
    return FileKind::Other;
}

}  // namespace

FileKind GetFileKind(const std::string& path, Links links) {
    struct stat st {};
    // With Follow, a dangling link fails the stat and so reads as Missing; lstat instead reports
    // the link itself.
    const int result = links == Links::Follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (result != 0) {
        SetLastError(errno);
        return FileKind::Missing;
    }
    return KindOf(st);
}

FileKind GetFileKind(FileHandle file) {
    struct stat st {};
    if (!file || ::fstat(Descriptor(file), &st) != 0) {
        // An invalid handle never reaches fstat, so errno would say nothing about it; EBADF is set
        // instead.
        SetLastError(file ? errno : EBADF);
        return FileKind::Missing;
    }
    return KindOf(st);
}

bool IsSymbolicLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    // Both lookups follow links, so a link and its target, or two hard links, compare equal;
    // either lookup failing gives false without setting the last error.
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool CanCreateBeside(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // For example "a/b/c" gives "a/b", "/x" gives "/", and "x" gives ".".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        SetLastError(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        SetLastError(ENOTDIR);
        return false;
    }
    // Write permission lets a new entry be added and search permission (X) lets it be reached;
    // access checks these with the real user and group ids.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        SetLastError(errno);
        return false;
    }
    return true;
}

FileStatus ToFileStatus(const struct stat& st) {
    FileStatus s;
    s.kind = S_ISLNK(st.st_mode) ? FileKind::Other : KindOf(st);
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = static_cast<std::uint64_t>(st.st_size);
    // For example tv_sec 2 and tv_nsec 5 give 2000000005.
    s.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    // 07777 keeps the permission, set-id and sticky bits and drops the file type bits.
    s.mode = st.st_mode & 07777;
    s.owner = st.st_uid;
    s.group = st.st_gid;
    s.links = st.st_nlink;
    return s;
}

bool GetFileStatus(FileHandle file, FileStatus& status) {
    struct stat st {};
    if (!file) {
        SetLastError(EBADF);
        return false;
    }
    if (sys::Fstat(Descriptor(file), &st) != 0) {
        SetLastError(errno);
        return false;
    }
    status = ToFileStatus(st);
    return true;
}

bool SetOwner(FileHandle file, const AccessRights& rights) {
    const int fd = Descriptor(file);
    if (sys::Fchown(fd, rights.owner, rights.group) == 0) return true;
    if (errno != EPERM) {
        SetLastError(errno);
        return false;
    }
    // Only a privileged process may give a file away; others keep their own owner,
    // which is what copying the file by hand would give too.
    static_cast<void>(sys::Fchown(fd, static_cast<uid_t>(-1), rights.group));
    return true;
}

bool SetMode(FileHandle file, unsigned mode) {
    if (sys::Fchmod(Descriptor(file), static_cast<mode_t>(mode)) == 0) return true;
    SetLastError(errno);
    return false;
}

}  // namespace os
