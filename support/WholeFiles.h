#pragma once
// Whole-file access through raw handles, and the open modes both programs use.
//
// An open mode packs three choices into one 16-bit value:
//   bits 0-3   access: 0 read, 1 write, 2 read and write
//   bits 4-7   sharing: 0 or 1 none, 2 others read, 3 others write, 4 both (ignored here)
//   bits 8-11  creation: 0 create new (fail if it exists), 1 create or replace,
//              2 open existing, 3 open or create, 4 open existing and truncate
#include <cstdint>
#include <string>

#include "platform/files/Files.h"

namespace support {

inline constexpr std::uint16_t OpenReadShared = 0x220;      // read, others may read, open existing
inline constexpr std::uint16_t CreateWriteNoShare = 0x101;  // write, no sharing, create or replace
inline constexpr std::uint16_t CreateNewWrite = 0x001;      // write, no sharing, create new

// An open handle, or os::kInvalidFile when the file cannot be opened or created (also
// for an access or creation field out of range).
os::FileHandle OpenFileMode(const std::string& path, std::uint16_t mode);

// True when the handle was closed.
bool CloseFileHandle(os::FileHandle file);

// Closes the handle it holds when it goes, unless Close came first.
class ScopedFile {
public:
    explicit ScopedFile(os::FileHandle file) : file_(file) {}
    ~ScopedFile() {
        if (file_) CloseFileHandle(file_);
    }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;

    os::FileHandle get() const { return file_; }
    explicit operator bool() const { return static_cast<bool>(file_); }

    // Closes now and says whether closing worked (a late write error shows here).
    bool Close() {
        const bool ok = CloseFileHandle(file_);
        file_ = os::kInvalidFile;
        return ok;
    }

private:
    os::FileHandle file_;
};

// True when an entry of that name exists and is not a folder.
bool IsExistingFile(const std::string& path);

// The number of bytes read, fewer than `count` when the file ends first; 0 when a read
// fails. Interrupted and partial reads are retried.
std::uint32_t ReadFileBytes(os::FileHandle file, void* buffer, std::uint32_t count);

// The number of bytes written; 0 when a write fails. Partial writes are continued.
std::uint32_t WriteFileBytes(os::FileHandle file, const void* buffer, std::uint32_t count);

// The folder of the running program's file, with its trailing "/".
std::string ProgramFolder();

}  // namespace support
