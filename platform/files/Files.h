#pragma once
// Files through raw handles: open, read, write, size, flush, rename, delete, look up.
// (Folder.h does the same relative to a folder opened once.)
//
// Paths are byte strings with "/" as the folder separator. Every call that fails sets
// the last error (LastError.h) to the errno of the system call that failed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/Handles.h"

namespace os {

// An open file. CreateFile makes one, CloseHandle ends it. The value holds the file
// descriptor plus one, so the default (0) is the invalid handle even though 0 is a
// valid descriptor.
using FileHandle = Handle<struct FileHandleTag>;
inline constexpr FileHandle kInvalidFile{};

enum class FileAccess : std::uint8_t { Read = 0, Write = 1, ReadWrite = 2 };

// Sharing has no equivalent here; it is accepted and ignored.
enum class FileShare : std::uint8_t { None = 0, Exclusive = 1, Read = 2, Write = 3, ReadWrite = 4 };

enum class FileCreation : std::uint8_t {
    CreateNew = 0,         // fails when the file exists
    CreateAlways = 1,      // creates or empties
    OpenExisting = 2,      // fails when the file is missing
    OpenAlways = 3,        // opens, creating it when missing
    TruncateExisting = 4,  // opens an existing file and empties it
};

// Opens or creates `path`. New files get `mode` (0666 unless given) less the umask.
// Opening for reading never waits: a pipe without a writer opens at once (and is
// then refused by whoever asks its kind). Returns kInvalidFile on failure (also for
// an access or creation value out of range).
FileHandle CreateFile(const std::string& path, FileAccess access, FileShare share, FileCreation creation,
                      unsigned mode = 0666);

// Returns true when the handle was valid and is now closed.
bool CloseHandle(FileHandle file);

// Reads up to `count` bytes, retrying interrupted and partial reads until `count`
// bytes have come or the file ends. `*done` is the number of bytes read. Returns
// false when a read fails (`*done` then holds what came before the failure).
bool ReadFile(FileHandle file, void* buffer, std::uint32_t count, std::uint32_t* done);

// Writes all `count` bytes, retrying interrupted and partial writes. Returns false
// when a write fails; `*done` is the number of bytes written before that.
bool WriteFile(FileHandle file, const void* buffer, std::uint32_t count, std::uint32_t* done);

// The file's size as two 32-bit halves: the low half is returned, the high half
// stored in `*high`. On failure returns kInvalidFileSize with the last error set; on
// success the last error is 0, so a file of exactly that size can be told apart.
inline constexpr std::uint32_t kInvalidFileSize = 0xFFFFFFFF;
std::uint32_t GetFileSize(FileHandle file, std::uint32_t* high);

// Makes the file's data durable (fsync).
bool FlushFileBuffers(FileHandle file);
// Writes the file's bytes in [offset, offset + length) to the disk and waits for
// them, so that a later FlushFileBuffers has little left to do. Where the file system
// cannot do this for a range, nothing happens and the answer is true; false (with the
// last error set) when the write to the disk failed.
bool FlushFileRange(FileHandle file, std::uint64_t offset, std::uint64_t length);
// Starts writing that range to the disk without waiting for it (a hint: nothing is
// reported).
void StartFileWriteback(FileHandle file, std::uint64_t offset, std::uint64_t length);

// Renames `from` to `to`. Never replaces an existing file: fails when `to` exists.
bool MoveFile(const std::string& from, const std::string& to);

bool DeleteFile(const std::string& path);

// Looks `path` up as a folder listing would: true when an entry of that name exists,
// with `*isFolder` telling whether it is a folder (a link counts as what it points
// to; a dangling link is an entry that is not a folder). No wildcards.
bool FindFile(const std::string& path, bool* isFolder);

}  // namespace os
