#include "support/AtomicOutput.h"

#include <algorithm>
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

bool AtomicOutput::Commit(const std::uint8_t* data, std::size_t size, Replace replace) {
    if (handle_ == os::kInvalidFile) {
        error_ = EBADF;
        return false;
    }
    // One write for any patch below 1 GiB; a compact patch of very large files may
    // need several.
    constexpr std::size_t kLargestWrite = std::size_t{1} << 30;
    for (std::size_t at = 0; at < size;) {
        const auto piece = static_cast<std::uint32_t>(std::min(size - at, kLargestWrite));
        std::uint32_t done = 0;
        if (!os::WriteFile(handle_, data + at, piece, &done)) return Fail();
        at += piece;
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
