#pragma once
// The few system calls through which every file operation of the platform layer
// reaches the kernel. Syscalls.cpp passes them straight on. Tests link a
// fault-injecting replacement of that file instead (tests/platform/files), which is
// how they provoke failed renames, full disks and short reads; the shipped programs
// never contain it.
//
// Each returns what the system call returns (-1 with errno set on failure).
#include <sys/stat.h>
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

// The same relative to an open folder (openat(2) and its kin), for programs that
// resolve a folder once and never go through its path again.
int Openat(int folder, const char* path, int flags, mode_t mode);
int Fstat(int fd, struct stat* status);
int Fstatat(int folder, const char* path, struct stat* status, int flags);
int Linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags);
// renameat2(2); flags 0 replaces the destination, RENAME_NOREPLACE does not.
int Renameat(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
int Unlinkat(int folder, const char* path, int flags);
int Flock(int fd, int operation);

// Extended attributes of an open file (ACLs among them).
ssize_t Flistxattr(int fd, char* names, std::size_t size);
ssize_t Fgetxattr(int fd, const char* name, void* value, std::size_t size);
int Fsetxattr(int fd, const char* name, const void* value, std::size_t size, int flags);
int Fremovexattr(int fd, const char* name);

}  // namespace os::sys
