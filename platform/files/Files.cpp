#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/Descriptors.h"
#include "platform/files/LastError.h"
#include "platform/files/Syscalls.h"

namespace os {

using detail::Descriptor;
using detail::FailWithErrno;
using detail::HandleOfDescriptor;
using detail::OpenFlags;

FileHandle CreateFile(const std::string& path, FileAccess access, FileShare, FileCreation creation, unsigned mode) {
    int flags = OpenFlags(access, creation);
    if (flags < 0) return kInvalidFile;
    int fd;
    do {
        fd = sys::Open(path.c_str(), flags, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    return HandleOfDescriptor(fd);
}

bool CloseHandle(FileHandle file) {
    if (!file) {
        SetLastError(EBADF);
        return false;
    }
    // close(2) releases the descriptor even when it reports an error; do not retry.
    // An interruption says nothing about the file: writers flush before they close.
    return sys::Close(Descriptor(file)) == 0 || errno == EINTR || FailWithErrno();
}

bool ReadFile(FileHandle file, void* buffer, std::uint32_t count, std::uint32_t* done) {
    auto* at = static_cast<std::uint8_t*>(buffer);
    std::uint32_t total = 0;
    bool ok = true;
    while (total < count) {
        const ssize_t n = sys::Read(Descriptor(file), at + total, count - total);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = FailWithErrno();
            break;
        }
        if (n == 0) break;  // end of file
        total += static_cast<std::uint32_t>(n);
    }
    *done = total;
    return ok;
}

bool WriteFile(FileHandle file, const void* buffer, std::uint32_t count, std::uint32_t* done) {
    const auto* at = static_cast<const std::uint8_t*>(buffer);
    std::uint32_t total = 0;
    bool ok = true;
    while (total < count) {
        const ssize_t n = sys::Write(Descriptor(file), at + total, count - total);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = FailWithErrno();
            break;
        }
        if (n == 0) {
            // A write that takes nothing would loop for ever; treat it as a full disk.
            errno = ENOSPC;
            ok = FailWithErrno();
            break;
        }
        total += static_cast<std::uint32_t>(n);
    }
    *done = total;
    return ok;
}

std::uint32_t GetFileSize(FileHandle file, std::uint32_t* high) {
    struct stat st;
    if (!file || ::fstat(Descriptor(file), &st) != 0) {
        if (!file) errno = EBADF;
        FailWithErrno();
        if (high != nullptr) *high = 0;
        return kInvalidFileSize;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (high != nullptr) *high = static_cast<std::uint32_t>(size >> 32);
    SetLastError(0);
    return static_cast<std::uint32_t>(size);
}

bool FlushFileBuffers(FileHandle file) {
    return sys::Fsync(Descriptor(file)) == 0 || FailWithErrno();
}

bool FlushFileRange(FileHandle file, std::uint64_t offset, std::uint64_t length) {
    if (length == 0) return true;  // 0 would mean "to the end of the file"
    const unsigned flags = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
    if (::sync_file_range(Descriptor(file), static_cast<off_t>(offset), static_cast<off_t>(length), flags) == 0) return true;
    // Not a file that has ranges to flush (a pipe), or a kernel without the call: the
    // final flush does it all.
    if (errno == ESPIPE || errno == EINVAL || errno == ENOSYS) return true;
    return FailWithErrno();
}

void StartFileWriteback(FileHandle file, std::uint64_t offset, std::uint64_t length) {
    ::sync_file_range(Descriptor(file), static_cast<off_t>(offset), static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE);
}

bool MoveFile(const std::string& from, const std::string& to) {
    if (sys::RenameNoReplace(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return FailWithErrno();
    // The file system cannot rename without replacing: a hard link fails on an existing
    // name just the same, and the old name is dropped once the new one is in place.
    if (sys::Link(from.c_str(), to.c_str()) != 0) return FailWithErrno();
    if (sys::Unlink(from.c_str()) != 0) {
        const int error = errno;
        sys::Unlink(to.c_str());
        errno = error;
        return FailWithErrno();
    }
    return true;
}

bool DeleteFile(const std::string& path) { return sys::Unlink(path.c_str()) == 0 || FailWithErrno(); }

bool FindFile(const std::string& path, bool* isFolder) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return FailWithErrno();
    bool folder = S_ISDIR(st.st_mode);
    if (S_ISLNK(st.st_mode)) {
        struct stat target;
        folder = ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
    }
    if (isFolder != nullptr) *isFolder = folder;
    return true;
}

}  // namespace os
