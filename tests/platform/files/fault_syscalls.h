#pragma once
// Fault injection for tests. fault_syscalls.cpp replaces the platform layer's system
// call seam (platform/files/Syscalls.h) in the test binaries that link it; with no
// fault set it behaves like the real one.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace os::testing {

// The calls of the seam, for sweeps that fail each of them in turn.
enum class Call {
    Open, Read, Write, Fsync, RenameNoReplace, Rename, Link, Fchmod, Fchown, Close, Unlink,
    Openat, Fstat, Fstatat, Linkat, Renameat, Unlinkat, Flock, Flistxattr, Fgetxattr, Fsetxattr, Fremovexattr,
};
const char* CallName(Call call);

// In place of an errno value: the read or write moves only half the bytes asked for.
constexpr int kShortTransfer = -1;

struct FileFaults {
    // Reads
    std::size_t readChunk = 0;          // each read returns at most this many bytes (0: no limit)
    int readInterrupts = 0;             // this many reads fail with EINTR first
    std::int64_t readFailsAfter = -1;   // once this many bytes came in all, reads fail with EIO
    std::int64_t readEndsAfter = -1;    // once this many bytes came in all, reads find the end
    // Writes
    std::size_t writeChunk = 0;         // each write takes at most this many bytes (0: no limit)
    int writeInterrupts = 0;            // this many writes fail with EINTR first
    std::int64_t writeFailsAfter = -1;  // once this many bytes went out in all, writes fail with ENOSPC
    // Renames, counted from 0: bit k of failingRenames makes rename k fail with EBUSY
    unsigned failingRenames = 0;
    // (replacing renames count among them too)
    bool renameUnsupported = false;     // renames fail with EINVAL, as where no-replace is unknown
    bool linkUnsupported = false;       // hard links fail with EPERM, as on file systems without them
    bool failChown = false;             // changing a file's owner fails with EPERM
    // Others
    bool failCreate = false;            // opens that would create a file fail with EACCES
    bool unnamedUnsupported = false;    // files without a name (O_TMPFILE) fail with EOPNOTSUPP (so do they
                                        // where linkUnsupported is set)
    bool failFsync = false;             // fsync fails with EIO
    void (*beforeWrite)() = nullptr;    // called before every write (a test raises a signal there)
    void (*beforeCall)(Call call) = nullptr;  // called before every call of the seam (a test changes a file there)
    bool failUnlink = false;            // unlinks fail with EPERM (another user's file in a sticky folder)
    // One chosen call, counted from 0 over all calls of the seam, fails with failError
    // (or is a short transfer); every other call goes through.
    std::int64_t failCall = -1;
    int failError = 0;

    // What happened so far
    std::int64_t bytesRead = 0;
    std::int64_t bytesWritten = 0;
    int renames = 0;
    int fsyncs = 0;
    int links = 0;
    int unnamed = 0;                    // files made without a name
    std::vector<Call> calls;            // every call of the seam, in order
};

// The faults in force; reset them with `Faults() = {}`.
FileFaults& Faults();

}  // namespace os::testing
