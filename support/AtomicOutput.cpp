#include "support/AtomicOutput.h"

#include <algorithm>
#include <cerrno>

#include "platform/files/LastError.h"

namespace support {

AtomicOutput::AtomicOutput(std::string path) : path_(std::move(path)) {
    const std::size_t slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

AtomicOutput::~AtomicOutput() { Discard(); }

bool AtomicOutput::Open() {
    Discard();
    written_ = 0;
    flushed_ = 0;
    synced_ = 0;
    const std::size_t slash = path_.rfind('/');
    folder_ = os::Folder::Open(slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash));
    if (!folder_) return Fail();
    const std::string stem = TemporaryStem(name_, ".");
    RemoveLeftovers(folder_, stem);
    temporary_.emplace(folder_, stem);
    if (!temporary_->Create(0666)) return Fail();
    return true;
}

bool AtomicOutput::Commit(const std::uint8_t* data, std::size_t size, Replace replace) {
    // One write for any patch below 1 GiB; a compact patch of very large files may
    // need several.
    constexpr std::size_t kLargestWrite = std::size_t{1} << 30;
    for (std::size_t at = 0; at < size;) {
        const auto piece = static_cast<std::uint32_t>(std::min(size - at, kLargestWrite));
        if (!Write(data + at, piece)) return false;
        at += piece;
    }
    return Commit(replace);
}

bool AtomicOutput::Write(const std::uint8_t* data, std::uint32_t size) {
    if (!temporary_ || !temporary_->file()) {
        error_ = EBADF;
        return false;
    }
    const os::FileHandle file = temporary_->file();
    std::uint32_t done = 0;
    if (size > 0 && !os::WriteFile(file, data, size, &done)) return Fail();
    // The pieces go to the disk as they are written, so that the flush before the
    // rename does not wait for all of them at once (seconds for a large patch, with a
    // window that cannot answer meanwhile): this piece's writing starts now, and what
    // came before it is waited for while the disk works on it.
    if (size > 0) {
        os::StartFileWriteback(file, written_, size);
        if (!os::FlushFileRange(file, flushed_, written_ - flushed_)) return Fail();
        flushed_ = written_;
        written_ += size;
        // The file system's own records of where the bytes went are committed along
        // the way too: kept for the end, they took 0.6 s for a patch of 1 GB; every
        // 32 MiB each flush takes some 20-40 ms here.
        if (written_ - synced_ >= kSyncEvery) {
            if (!os::FlushFileBuffers(file)) return Fail();
            synced_ = written_;
        }
    }
    return true;
}

bool AtomicOutput::Commit(Replace replace) {
    if (!temporary_ || !temporary_->file()) {
        error_ = EBADF;
        return false;
    }
    if (!os::FlushFileBuffers(temporary_->file())) return Fail();
    // Never replacing: a file that appeared at the path meanwhile stays. Replacing:
    // rename(2) swaps the name over atomically, the old patch or the new one, never
    // neither.
    const bool placed = replace == Replace::Never ? temporary_->MoveTo(name_) : temporary_->ReplaceOver(name_);
    if (!placed) return Fail();
    // The bytes were flushed before the rename; the close has nothing left to report.
    temporary_->Close();
    temporary_.reset();
    // The rename itself should survive a crash too. The patch is complete and in place
    // either way (some file systems cannot flush a folder), so this is only a warning.
    if (!folder_.Flush()) folderFlushError_ = os::GetLastError();
    return true;
}

bool AtomicOutput::Fail() {
    error_ = os::GetLastError();
    Discard();
    return false;
}

void AtomicOutput::Discard() { temporary_.reset(); }

}  // namespace support
