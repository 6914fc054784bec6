/*
 * Thin wrappers over the os file calls: the packed open mode is split into its three fields and
 * range-checked, and reads and writes turn the os result into a byte count.
 */
#include "support/WholeFiles.h"

#include <cerrno>

#include "platform/files/LastError.h"
#include "platform/files/Process.h"

namespace support {

os::FileHandle OpenFileMode(const std::string& path, std::uint16_t mode) {
    const unsigned access = mode & 0xF;
    const unsigned share = (mode >> 4) & 0xF;
    const unsigned creation = (mode >> 8) & 0xF;
    // Only access and creation are range-checked; the sharing field goes to os::CreateFile as it
    // is.
    if (access > 2 || creation > 4) {
        os::SetLastError(EINVAL);
        return os::kInvalidFile;
    }
    return os::CreateFile(path, static_cast<os::FileAccess>(access), static_cast<os::FileShare>(share),
                          static_cast<os::FileCreation>(creation));
}

bool CloseFileHandle(os::FileHandle file) { return os::CloseHandle(file); }

bool IsExistingFile(const std::string& path) {
    bool folder = false;
    return os::FindFile(path, &folder) && !folder;
}

std::uint32_t ReadFileBytes(os::FileHandle file, void* buffer, std::uint32_t count) {
    std::uint32_t done = 0;
    // A failed read reports 0, the same as a read at the end of the file.
    return os::ReadFile(file, buffer, count, &done) ? done : 0;
}

std::uint32_t WriteFileBytes(os::FileHandle file, const void* buffer, std::uint32_t count) {
    std::uint32_t done = 0;
    return os::WriteFile(file, buffer, count, &done) ? done : 0;
}

std::string ProgramFolder() {
    const std::string path = os::GetModuleFileName();
    const std::size_t slash = path.rfind('/');
    // Keeps everything up to and including the last "/"; a path without one gives empty text.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace support
