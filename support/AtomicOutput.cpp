#include "support/AtomicOutput.h"

#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/files/LastError.h"

namespace support {

namespace {

std::string RandomSuffix() {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    std::string s;
    for (int k = 0; k < 6; ++k) s += kDigits[device() % 36];
    return s;
}

}  // namespace

AtomicOutput::AtomicOutput(std::string path) : path_(std::move(path)) {}

AtomicOutput::~AtomicOutput() { Discard(); }

bool AtomicOutput::Open() {
    const std::size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    for (int attempt = 0; attempt < 16; ++attempt) {
        // A name near the length limit leaves no room for the decoration.
        const std::string base = name.size() <= 200 ? name : "sarvelo";
        const std::string candidate = folder + "." + base + "." + RandomSuffix() + ".tmp";
        handle_ = os::CreateFile(candidate, os::FileAccess::Write, os::FileShare::None, os::FileCreation::CreateNew);
        if (handle_ != os::kInvalidFile) {
            temporary_ = candidate;
            return true;
        }
        if (os::GetLastError() != EEXIST) break;
    }
    error_ = os::GetLastError();
    return false;
}

bool AtomicOutput::Commit(const std::uint8_t* data, std::uint32_t size, Replace replace) {
    return Write(data, size) && Commit(replace);
}

bool AtomicOutput::Write(const std::uint8_t* data, std::uint32_t size) {
    if (handle_ == os::kInvalidFile) {
        error_ = EBADF;
        return false;
    }
    std::uint32_t done = 0;
    if (size > 0 && !os::WriteFile(handle_, data, size, &done)) return Fail();
    // The pieces go to the disk as they are written, so that the flush before the
    // rename does not wait for all of them at once (seconds for a large patch, with a
    // window that cannot answer meanwhile): this piece's writing starts now, and what
    // came before it is waited for while the disk works on it.
    if (size > 0) {
        os::StartFileWriteback(handle_, written_, size);
        if (!os::FlushFileRange(handle_, flushed_, written_ - flushed_)) return Fail();
        flushed_ = written_;
        written_ += size;
    }
    return true;
}

bool AtomicOutput::Commit(Replace replace) {
    if (handle_ == os::kInvalidFile) {
        error_ = EBADF;
        return false;
    }
    if (!os::FlushFileBuffers(handle_)) return Fail();
    const os::FileHandle handle = handle_;
    handle_ = os::kInvalidFile;
    if (!os::CloseHandle(handle)) return Fail();
    if (replace == Replace::Never) {
        // Never replaces: a file that appeared at the path meanwhile stays.
        if (!os::MoveFile(temporary_, path_)) return Fail();
    } else if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        // rename(2) swaps the name over atomically: the old patch or the new one,
        // never neither.
        os::SetLastError(errno);
        return Fail();
    }
    temporary_.clear();
    // The rename itself should survive a crash too. The patch is complete and in place
    // either way (some file systems cannot flush a folder), so this is only a warning.
    if (!os::FlushFolderOf(path_)) folderFlushError_ = os::GetLastError();
    return true;
}

bool AtomicOutput::Fail() {
    error_ = os::GetLastError();
    Discard();
    return false;
}

void AtomicOutput::Discard() {
    if (handle_ != os::kInvalidFile) {
        os::CloseHandle(handle_);
        handle_ = os::kInvalidFile;
    }
    if (!temporary_.empty()) {
        os::DeleteFile(temporary_);
        temporary_.clear();
    }
}

}  // namespace support
