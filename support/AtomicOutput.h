#pragma once
// Writing the patch so that a failure never leaves a half-written or lost file: the
// bytes go to a new temporary file in the patch's folder (one without a name where
// the file system allows, so that even a killed program leaves nothing), which is
// flushed to disk and only then put under the patch's name. Until Commit succeeds,
// the destructor removes the temporary file again; one that a killed run left under
// a name is removed by the next run for the same patch.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/Files.h"
#include "platform/files/Folder.h"
#include "support/TemporaryFile.h"

namespace support {

enum class Replace { Never, Allowed };

class AtomicOutput {
public:
    explicit AtomicOutput(std::string path);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    // Opens the patch's folder, removes the temporary files that killed runs for the
    // same path left there, and creates the temporary file (named, where it must be,
    // "." + name + ".XXXXXX.tmp"). This is also the test that the folder can be
    // written. False with the error code set when it cannot be created.
    bool Open();

    // Writes all bytes, flushes the file, puts it under the path and flushes the
    // folder. With Replace::Never an existing file at the path is left alone and the
    // commit fails with EEXIST. False, with the error code set, when the patch could
    // not be put in place; the temporary file is removed then.
    bool Commit(const std::uint8_t* data, std::size_t size, Replace replace);

    // The same in steps: Write appends bytes to the temporary file and puts them on
    // the disk (a program with a window writes a large patch in pieces and answers its
    // window between them), and Commit without data flushes and renames the file.
    bool Write(const std::uint8_t* data, std::uint32_t size);
    bool Commit(Replace replace);

    // Removes the temporary file, if there is one.
    void Discard();

    int ErrorCode() const { return error_; }
    // After a successful commit: the error of flushing the folder, 0 when it worked.
    int FolderFlushError() const { return folderFlushError_; }

private:
    bool Fail();

    std::string path_;
    std::string name_;  // the path's last part, its name in the folder
    os::Folder folder_;
    std::optional<TemporaryFile> temporary_;  // refers to folder_
    int error_ = 0;
    int folderFlushError_ = 0;
    std::uint64_t written_ = 0;  // bytes in the temporary file so far
    std::uint64_t flushed_ = 0;  // of which on the disk
    std::uint64_t synced_ = 0;   // of which flushed with the file system's records
    static constexpr std::uint64_t kSyncEvery = std::uint64_t{32} << 20;
};

}  // namespace support
