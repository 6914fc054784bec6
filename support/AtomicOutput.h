#pragma once
// Writing the patch so that a failure never leaves a half-written or lost file: the
// bytes go to a new temporary file in the patch's folder, which is flushed to disk and
// only then renamed over the patch's name. Until Commit succeeds, the destructor
// removes the temporary file again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/Files.h"

namespace support {

enum class Replace { Never, Allowed };

class AtomicOutput {
public:
    explicit AtomicOutput(std::string path);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    // Creates the temporary file ("." + name + ".XXXXXX.tmp" beside `path`). This is
    // also the test that the folder can be written. False with the error code set when
    // it cannot be created.
    bool Open();

    // Writes all bytes, flushes the file, renames the temporary file to the path and
    // flushes the folder. With Replace::Never an existing file at the path is left
    // alone and the commit fails with EEXIST. False, with the error code set, when the
    // patch could not be put in place; the temporary file is removed then.
    bool Commit(const std::uint8_t* data, std::size_t size, Replace replace);

    // Removes the temporary file, if there is one.
    void Discard();

    int ErrorCode() const { return error_; }
    // After a successful commit: the error of flushing the folder, 0 when it worked.
    int FolderFlushError() const { return folderFlushError_; }
    const std::string& TemporaryPath() const { return temporary_; }

private:
    bool Fail();

    std::string path_;
    std::string temporary_;
    os::FileHandle handle_ = os::kInvalidFile;
    int error_ = 0;
    int folderFlushError_ = 0;
};

}  // namespace support
