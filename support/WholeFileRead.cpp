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

}  // namespace

WholeFileResult ReadWholeFile(const std::string& path, ByteBlock& block,
                              const std::function<bool(std::uint64_t size)>& checkSize) {
    ScopedFile file(OpenFileMode(path, OpenReadShared));
    if (!file) return Failed(WholeFileError::CannotOpen, os::GetLastError());
    const os::FileKind kind = os::GetFileKind(file.get());
    if (kind == os::FileKind::Missing) return Failed(WholeFileError::CannotOpen, os::GetLastError());
    if (kind != os::FileKind::Regular) return Failed(WholeFileError::NotRegular, 0);
    std::uint32_t high = 0;
    const std::uint32_t low = os::GetFileSize(file.get(), &high);
    if (low == os::kInvalidFileSize && os::GetLastError() != 0) return Failed(WholeFileError::CannotOpen, os::GetLastError());
    const std::uint64_t size = static_cast<std::uint64_t>(high) << 32 | low;
    if (checkSize && !checkSize(size)) return Failed(WholeFileError::Refused, 0, size);
    if (size > SIZE_MAX / 2) return Failed(WholeFileError::TooLarge, EFBIG, size);
    const auto length = static_cast<std::size_t>(size);
    if (!block.Allocate(length)) return Failed(WholeFileError::OutOfMemory, ENOMEM, size);
    // One read for any file below 4 GiB; a larger one (which only callers that take
    // it let through) in pieces.
    constexpr std::size_t kLargestRead = std::size_t{1} << 30;
    std::size_t at = 0;
    while (at < length) {
        const auto piece = static_cast<std::uint32_t>(length >> 32 == 0 ? length - at : std::min(length - at, kLargestRead));
        std::uint32_t done = 0;
        if (!os::ReadFile(file.get(), block.data() + at, piece, &done)) {
            return Failed(WholeFileError::ReadFailed, os::GetLastError(), size);
        }
        at += done;
        // What came is not the whole file when it became shorter while it was read.
        if (done != piece) return Failed(WholeFileError::Shortened, EIO, size);
    }
    // A file whose size does not tell where it ends would be taken as cut short.
    std::uint8_t more = 0;
    std::uint32_t extra = 0;
    if (!os::ReadFile(file.get(), &more, 1, &extra)) return Failed(WholeFileError::ReadFailed, os::GetLastError(), size);
    if (extra != 0) return Failed(WholeFileError::NotRegular, 0, size);
    return {WholeFileError::None, 0, size};
}

}  // namespace support
