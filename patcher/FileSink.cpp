/*
 * Gathers the replay's many small writes into a 1 MiB buffer and sends them to the file in pieces
 * of at most 1 GiB. After any failure or stop request, every later Write and Flush returns false.
 */
#include "patcher/FileSink.h"

#include <algorithm>
#include <cstring>

#include "support/WholeFiles.h"

namespace patcher {

namespace {

// Commands are often a few bytes long; one system call per command would dominate.
constexpr std::size_t kBufferSize = std::size_t{1} << 20;
// Whole-file writes take 32-bit counts.
constexpr std::size_t kLargestWrite = std::size_t{1} << 30;

}  // namespace

FileSink::FileSink(os::FileHandle file, bool (*stopRequested)())
    : file_(file), stopRequested_(stopRequested), buffer_(kBufferSize) {}

bool FileSink::Write(const std::uint8_t* data, std::size_t size) {
    // A stop request sets failed_, so it is never forgotten.
    if (stopRequested_ != nullptr && stopRequested_()) failed_ = true;
    if (failed_) return false;
    if (size > buffer_.size() - used_) {
        if (!Flush()) return false;
        // Once flushed the buffer is empty, so a block at least as large as the buffer goes
        // straight to the file.
        if (size >= buffer_.size()) return WriteOut(data, size);
    }
    std::memcpy(buffer_.data() + used_, data, size);
    used_ += size;
    return true;
}

bool FileSink::Flush() {
    if (stopRequested_ != nullptr && stopRequested_()) failed_ = true;
    if (failed_) return false;
    const bool ok = WriteOut(buffer_.data(), used_);
    // The buffer is emptied even when the write failed; failed_ then keeps later calls from
    // writing.
    used_ = 0;
    return ok;
}

bool FileSink::WriteOut(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const auto n = static_cast<std::uint32_t>(std::min(size, kLargestWrite));
        if (support::WriteFileBytes(file_, data, n) != n) {
            failed_ = true;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

}  // namespace patcher
