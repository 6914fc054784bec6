/*
 * Takes an exclusive flock on an open handle, waiting for it or not.
 */
#include "platform/files/FileLock.h"

#include <sys/file.h>

#include <cerrno>

#include "platform/files/LastError.h"
#include "platform/files/Syscalls.h"

namespace os {

bool LockFile(FileHandle file, LockWait wait) {
    if (!file) {
        SetLastError(EBADF);
        return false;
    }
    // The handle holds the descriptor plus one, so 1 is subtracted.
    const int fd = static_cast<int>(file.value) - 1;
    if (sys::Flock(fd, LOCK_EX | (wait == LockWait::No ? LOCK_NB : 0)) == 0) return true;
    SetLastError(errno);
    return false;
}

}  // namespace os
