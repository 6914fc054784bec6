#include "platform/files/Syscalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

namespace os::sys {

int Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

ssize_t Read(int fd, void* buffer, std::size_t count) { return ::read(fd, buffer, count); }

ssize_t Write(int fd, const void* buffer, std::size_t count) { return ::write(fd, buffer, count); }

int Fsync(int fd) { return ::fsync(fd); }

int RenameNoReplace(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int Rename(const char* from, const char* to) { return ::rename(from, to); }

int Link(const char* from, const char* to) { return ::link(from, to); }

int Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int Fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }

int Close(int fd) { return ::close(fd); }

int Unlink(const char* path) { return ::unlink(path); }

}  // namespace os::sys
