#include "support/WholeFileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/files/FileKind.h"
#include "platform/files/Files.h"
#include "platform/files/LastError.h"
#include "support/WholeFiles.h"

namespace support {

namespace {

WholeFileResult Failed(WholeFileError error, int code, std::uint64_t size = 0) { return {error, code, size}; }

// Whether the file is no longer what it was when its size was taken: another size or
// another time of its last change.
bool ChangedSince(os::FileHandle file, const os::FileStatus& before) {
    os::FileStatus now;
    return os::GetFileStatus(file, now) && (now.size != before.size || now.modified != before.modified);
}

}  // namespace

WholeFileResult ReadWholeFile(const std::string& path, ByteBlock& block,
                              const std::function<bool(std::uint64_t size)>& checkSize,
                              const std::function<bool(std::uint64_t done)>& progress) {
    ScopedFile file(OpenFileMode(path, OpenReadShared));
    if (!file) return Failed(WholeFileError::CannotOpen, os::GetLastError());
    return ReadWholeFile(file.get(), block, checkSize, progress);
}

WholeFileResult ReadWholeFile(os::FileHandle file, ByteBlock& block,
                              const std::function<bool(std::uint64_t size)>& checkSize,
                              const std::function<bool(std::uint64_t done)>& progress) {
    os::FileStatus status;
    if (!os::GetFileStatus(file, status)) return Failed(WholeFileError::CannotOpen, os::GetLastError());
    if (status.kind != os::FileKind::Regular) return Failed(WholeFileError::NotRegular, 0);
    const std::uint64_t size = status.size;
    if (checkSize && !checkSize(size)) return Failed(WholeFileError::Refused, 0, size);
    if (size > SIZE_MAX / 2) return Failed(WholeFileError::TooLarge, EFBIG, size);
    const auto length = static_cast<std::size_t>(size);
    if (!block.Allocate(length)) return Failed(WholeFileError::OutOfMemory, ENOMEM, size);
    // One read for any file below 4 GiB; a larger one (which only callers that take
    // it let through) in pieces; with a progress callback, pieces of kReadPiece.
    constexpr std::size_t kLargestRead = std::size_t{1} << 30;
    for (std::size_t at = 0; at < length;) {
        const std::size_t largest = progress ? kReadPiece : length >> 32 == 0 ? length : kLargestRead;
        const auto piece = static_cast<std::uint32_t>(std::min(length - at, largest));
        std::uint32_t done = 0;
        if (!os::ReadFile(file, block.data() + at, piece, &done)) {
            return Failed(WholeFileError::ReadFailed, os::GetLastError(), size);
        }
        // What came is not the whole file when it became shorter while it was read.
        if (done != piece) {
            return Failed(ChangedSince(file, status) ? WholeFileError::Changed : WholeFileError::Shortened, EIO, size);
        }
        at += piece;
        if (progress && !progress(at)) return Failed(WholeFileError::Stopped, 0, size);
    }
    // One byte more: the file grew while it was read, or it is one whose size does not
    // tell where it ends (the files of /proc report a size of 0).
    std::uint8_t more = 0;
    std::uint32_t extra = 0;
    if (!os::ReadFile(file, &more, 1, &extra)) return Failed(WholeFileError::ReadFailed, os::GetLastError(), size);
    if (extra != 0) {
        return ChangedSince(file, status) ? Failed(WholeFileError::Changed, EIO, size) : Failed(WholeFileError::NotRegular, 0, size);
    }
    // The same size but other bytes: written over while it was read.
    if (ChangedSince(file, status)) return Failed(WholeFileError::Changed, EIO, size);
    return {WholeFileError::None, 0, size};
}

}  // namespace support
