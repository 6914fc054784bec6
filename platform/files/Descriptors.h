#pragma once
// Inside platform/files only: how a FileHandle holds its descriptor, the error of a
// failed call, and the open(2) flags of an access and a creation mode. The file calls
// and the folder-relative calls open files alike through these.
#include <fcntl.h>

#include <cerrno>
#include <cstdint>

#include "platform/files/Files.h"
#include "platform/files/LastError.h"

namespace os::detail {

// A handle holds the descriptor plus one, so that zero stays "no file".
inline int Descriptor(FileHandle file) { return static_cast<int>(file.value) - 1; }

// Records errno as the last error; false, for `return ... || FailWithErrno()`.
inline bool FailWithErrno() {
    SetLastError(errno);
    return false;
}

// The handle of an open's result; kInvalidFile, with the last error set, when it failed.
inline FileHandle HandleOfDescriptor(int fd) {
    if (fd < 0) {
        FailWithErrno();
        return kInvalidFile;
    }
    return FileHandle(static_cast<std::uintptr_t>(fd) + 1);
}

// The open(2) flags for `access` and `creation`, always close-on-exec; -1, with the
// last error EINVAL, for a value outside the enumerations.
inline int OpenFlags(FileAccess access, FileCreation creation) {
    int flags = O_CLOEXEC;
    switch (access) {
        // A pipe would block the open until a writer comes; regular files ignore the flag.
        case FileAccess::Read: flags |= O_RDONLY | O_NONBLOCK; break;
        case FileAccess::Write: flags |= O_WRONLY; break;
        case FileAccess::ReadWrite: flags |= O_RDWR; break;
        default: SetLastError(EINVAL); return -1;
    }
    switch (creation) {
        case FileCreation::CreateNew: flags |= O_CREAT | O_EXCL; break;
        case FileCreation::CreateAlways: flags |= O_CREAT | O_TRUNC; break;
        case FileCreation::OpenExisting: break;
        case FileCreation::OpenAlways: flags |= O_CREAT; break;
        case FileCreation::TruncateExisting: flags |= O_TRUNC; break;
        default: SetLastError(EINVAL); return -1;
    }
    return flags;
}

}  // namespace os::detail
