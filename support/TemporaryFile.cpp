#include "support/TemporaryFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/files/FileKind.h"
#include "platform/files/FileLock.h"
#include "platform/files/LastError.h"

namespace support {

namespace {

constexpr std::size_t kRandomLength = 6;
constexpr const char* kEnd = ".tmp";
constexpr std::size_t kLongestName = 255;

std::string RandomPart() {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    std::string s;
    for (std::size_t k = 0; k < kRandomLength; ++k) s += kDigits[device() % 36];
    return s;
}

// FNV-1a: only needs to tell long names apart that begin alike.
std::uint32_t NameHash(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// Files without a name can only be named through /proc (or, with a privilege, their
// descriptor); without /proc they are not used.
bool CanNameUnnamedFiles() {
    struct stat st {};
    return ::stat("/proc/self/fd", &st) == 0 || ::geteuid() == 0;
}

}  // namespace

std::string TemporaryStem(const std::string& name, const std::string& tag) {
    const std::size_t room = kLongestName - 1 - tag.size() - kRandomLength - std::strlen(kEnd);
    if (name.size() <= room) return "." + name + tag;
    char hash[10];
    std::snprintf(hash, sizeof hash, "~%08x", NameHash(name));
    return "." + name.substr(0, room - 9) + hash + tag;
}

TemporaryFile::TemporaryFile(const os::Folder& folder, std::string stem) : folder_(folder), stem_(std::move(stem)) {}

TemporaryFile::~TemporaryFile() { Discard(); }

bool TemporaryFile::Create(unsigned mode) {
    Discard();
    if (CanNameUnnamedFiles()) {
        file_ = folder_.CreateUnnamed(mode);
        const int error = os::GetLastError();
        if (file_) {
            os::LockFile(file_, os::LockWait::No);
            return true;
        }
        // Only a file system that has no unnamed files is a reason to name it at once.
        if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL) return false;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = stem_ + RandomPart() + kEnd;
        file_ = folder_.OpenFile(name, os::FileAccess::Write, os::FileCreation::CreateNew, os::Links::DoNotFollow, mode);
        if (file_) {
            name_ = name;
            // The lock tells another run's cleanup that this file is in use.
            os::LockFile(file_, os::LockWait::No);
            return true;
        }
        if (os::GetLastError() != EEXIST) return false;
    }
    return false;
}

bool TemporaryFile::GiveName() {
    if (!name_.empty()) return true;
    if (!file_) {
        os::SetLastError(EBADF);
        return false;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = stem_ + RandomPart() + kEnd;
        if (folder_.LinkOpenFile(file_, name)) {
            name_ = name;
            return true;
        }
        if (os::GetLastError() != EEXIST) return false;
    }
    return false;
}

bool TemporaryFile::ReplaceOver(const std::string& to) {
    if (!GiveName() || !folder_.ReplaceFile(name_, to)) return false;
    name_.clear();
    return true;
}

bool TemporaryFile::MoveTo(const std::string& to) {
    if (name_.empty()) {
        // Naming the file is itself a move that never replaces.
        return file_ ? folder_.LinkOpenFile(file_, to) : (os::SetLastError(EBADF), false);
    }
    if (!folder_.MoveFile(name_, to)) return false;
    name_.clear();
    return true;
}

bool TemporaryFile::Close() {
    if (!file_) return true;
    const os::FileHandle file = file_;
    file_ = os::kInvalidFile;
    return os::CloseHandle(file);
}

void TemporaryFile::Discard() {
    // The name goes first: while the file is open and locked, no cleanup takes it.
    if (!name_.empty()) {
        folder_.DeleteFile(name_);
        name_.clear();
    }
    if (file_) {
        os::CloseHandle(file_);
        file_ = os::kInvalidFile;
    }
}

void RemoveLeftovers(const os::Folder& folder, const std::string& stem) {
    const std::size_t length = stem.size() + kRandomLength + std::strlen(kEnd);
    const auto owner = static_cast<unsigned>(::geteuid());
    for (const std::string& name : folder.Names()) {
        if (name.size() != length || name.compare(0, stem.size(), stem) != 0 ||
            name.compare(length - std::strlen(kEnd), std::string::npos, kEnd) != 0) {
            continue;
        }
        // Another user's file of that name (in a shared folder) is none of ours.
        os::FileStatus named;
        if (!folder.Status(name, os::Links::DoNotFollow, named) || named.kind != os::FileKind::Regular ||
            named.owner != owner || named.links != 1) {
            continue;
        }
        const os::FileHandle file =
            folder.OpenFile(name, os::FileAccess::Read, os::FileCreation::OpenExisting, os::Links::DoNotFollow);
        if (!file) continue;
        os::FileStatus opened;
        // A run that still writes it holds its lock; the name must still be that file.
        if (os::LockFile(file, os::LockWait::No) && os::GetFileStatus(file, opened) && opened.SameFile(named)) {
            folder.DeleteFile(name);
        }
        os::CloseHandle(file);
    }
}

}  // namespace support
