#pragma once
// The few system calls through which every file operation of the platform layer
// reaches the kernel. Syscalls.cpp passes them straight on. Tests link a
// fault-injecting replacement of that file instead (tests/platform/files), which is
// how they provoke failed renames, full disks and short reads; the shipped programs
// never contain it.
//
// Each returns what the system call returns (-1 with errno set on failure).
#include <sys/types.h>

#include <cstddef>

namespace os::sys {

int Open(const char* path, int flags, mode_t mode);
ssize_t Read(int fd, void* buffer, std::size_t count);
ssize_t Write(int fd, const void* buffer, std::size_t count);
int Fsync(int fd);
// rename(2) that fails with EEXIST instead of replacing the destination.
int RenameNoReplace(const char* from, const char* to);
// rename(2): replaces the destination in one step.
int Rename(const char* from, const char* to);
int Link(const char* from, const char* to);
int Fchmod(int fd, mode_t mode);
int Fchown(int fd, uid_t owner, gid_t group);
// close(2): the descriptor is released even when it reports an error.
int Close(int fd);
int Unlink(const char* path);

}  // namespace os::sys
