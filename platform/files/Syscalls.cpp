/*
 * Each os::sys call passes straight to the libc function of the same kind with the same arguments,
 * so its return value and errno are exactly those of the kernel call. Nothing here retries on
 * EINTR or loops over short reads and writes; callers handle that.
 */
#include "platform/files/Syscalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <stdio.h>
#include <unistd.h>

namespace os::sys {

// open(2) reads mode only when flags contain O_CREAT or O_TMPFILE; otherwise the value passed is
// ignored.
int Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

ssize_t Read(int fd, void* buffer, std::size_t count) { return ::read(fd, buffer, count); }

ssize_t Write(int fd, const void* buffer, std::size_t count) { return ::write(fd, buffer, count); }

int Fsync(int fd) { return ::fsync(fd); }

// AT_FDCWD makes relative paths resolve against the current folder, as rename(2) does. renameat2
// fails with EINVAL on a filesystem that does not support RENAME_NOREPLACE.
int RenameNoReplace(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int Rename(const char* from, const char* to) { return ::rename(from, to); }

int Link(const char* from, const char* to) { return ::link(from, to); }

int Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int Fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }

int Close(int fd) { return ::close(fd); }

int Unlink(const char* path) { return ::unlink(path); }

int Openat(int folder, const char* path, int flags, mode_t mode) { return ::openat(folder, path, flags, mode); }

int Fstat(int fd, struct stat* status) { return ::fstat(fd, status); }

int Fstatat(int folder, const char* path, struct stat* status, int flags) {
    return ::fstatat(folder, path, status, flags);
}

int Linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    return ::linkat(fromFolder, from, toFolder, to, flags);
}

int Renameat(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    return ::renameat2(fromFolder, from, toFolder, to, flags);
}

int Unlinkat(int folder, const char* path, int flags) { return ::unlinkat(folder, path, flags); }

// flock(2) locks belong to the open file description, so duplicated descriptors share them and the
// lock is released when the last of them is closed.
int Flock(int fd, int operation) { return ::flock(fd, operation); }

ssize_t Flistxattr(int fd, char* names, std::size_t size) { return ::flistxattr(fd, names, size); }

ssize_t Fgetxattr(int fd, const char* name, void* value, std::size_t size) {
    return ::fgetxattr(fd, name, value, size);
}

int Fsetxattr(int fd, const char* name, const void* value, std::size_t size, int flags) {
    return ::fsetxattr(fd, name, value, size, flags);
}

int Fremovexattr(int fd, const char* name) { return ::fremovexattr(fd, name); }

}  // namespace os::sys
