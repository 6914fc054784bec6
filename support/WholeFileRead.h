#pragma once
// Reading a file whole into one block of memory, with one read: the way both
// programs take in their input files (the patcher its patch and target, sarvelo-cli
// the old and the new file).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/files/Files.h"
#include "support/ByteBlock.h"

namespace support {

enum class WholeFileError {
    None,
    CannotOpen,   // opening it or asking its size failed
    NotRegular,   // a pipe, a device, a folder, or a file longer than its size says
    Refused,      // the size check said no
    TooLarge,     // 4 GiB or more (after a size check that let it pass)
    OutOfMemory,  // no block of its size
    ReadFailed,   // the read failed
    Shortened,    // the file ended before its size, and nothing tells why (a failing disk)
    Changed,      // it was written to while it was read (another size or modification time)
    Stopped,      // the caller's progress callback asked to stop
};

struct WholeFileResult {
    WholeFileError error = WholeFileError::None;
    int code = 0;              // the error code of the failed call (ENOMEM; EIO for the last two)
    std::uint64_t size = 0;    // the file's size, once known
};

// Reads the file at `path` into `block`. Only regular files are read: anything else
// is refused without waiting, and so is a file that holds more than its size says
// (as the files of /proc do, which report a size of 0). `checkSize` (may be empty) sees the file's
// size before any memory is taken and refuses it by answering false. An empty file
// leaves an empty block and succeeds.
//
// With `progress`, the file is read in pieces (see kReadPiece) and the callback hears
// the bytes read so far after each; answering false stops the read (Stopped). A
// program with a window reads so, letting the window answer between the pieces.
WholeFileResult ReadWholeFile(const std::string& path, ByteBlock& block,
                              const std::function<bool(std::uint64_t size)>& checkSize = {},
                              const std::function<bool(std::uint64_t done)>& progress = {});

// The piece read between two progress calls: 4 MiB take a few milliseconds from the
// page cache and about 40 ms from a disk that reads 100 MB/s.
inline constexpr std::uint32_t kReadPiece = 4u << 20;

// The same for a file that is open already, read from its current position (the
// start, for a file just opened). The file stays open.
WholeFileResult ReadWholeFile(os::FileHandle file, ByteBlock& block,
                              const std::function<bool(std::uint64_t size)>& checkSize = {},
                              const std::function<bool(std::uint64_t done)>& progress = {});

}  // namespace support
