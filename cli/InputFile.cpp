#include "cli/InputFile.h"

#include <cerrno>

#include "cli/Messages.h"
#include "platform/files/Files.h"
#include "platform/files/LastError.h"
#include "support/WholeFiles.h"

namespace cli {

namespace {

// Closes the handle when the read is over, whichever way it ends.
class OpenFile {
public:
    explicit OpenFile(os::FileHandle handle) : handle_(handle) {}
    ~OpenFile() {
        if (handle_ != os::kInvalidFile) support::CloseFileHandle(handle_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    os::FileHandle get() const { return handle_; }

private:
    os::FileHandle handle_;
};

}  // namespace

bool ReadInputFile(const std::string& path, InputFile& file, std::string& message) {
    OpenFile handle(support::OpenFileMode(path, support::OpenReadShared));
    if (handle.get() == os::kInvalidFile) {
        message = CannotOpenText(path, os::GetLastError());
        return false;
    }
    std::uint32_t high = 0;
    const std::uint32_t low = os::GetFileSize(handle.get(), &high);
    if (low == os::kInvalidFileSize && os::GetLastError() != 0) {
        message = CannotOpenText(path, os::GetLastError());
        return false;
    }
    if (high != 0) {
        message = TooLargeText(path);
        return false;
    }
    if (!file.block.Allocate(low)) {
        message = CannotOpenText(path, ENOMEM);
        return false;
    }
    file.size = low;
    if (low == 0) return true;
    std::uint32_t done = 0;
    if (!os::ReadFile(handle.get(), file.block.data(), low, &done)) {
        message = CannotOpenText(path, os::GetLastError());
        return false;
    }
    if (done != low) {
        // The file became shorter while it was read: what came is not the whole file.
        message = CannotOpenText(path, EIO);
        return false;
    }
    return true;
}

}  // namespace cli
