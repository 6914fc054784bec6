// The system call seam of the platform layer with faults on demand. Linked into test
// binaries as an object, so that its definitions take the place of Syscalls.cpp.
#include "tests/platform/files/fault_syscalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/Syscalls.h"

namespace os::testing {

// The single FileFaults of the process, built on first use. Every wrapper below reads it and
// updates its counters, and tests reset it with `Faults() = {}` between runs.
FileFaults& Faults() {
    static FileFaults faults;
    return faults;
}

// Gives the name shown in sweep failure lines. "?" is returned only for a value outside the enum.
const char* CallName(Call call) {
    switch (call) {
    case Call::Open: return "open";
    case Call::Read: return "read";
    case Call::Write: return "write";
    case Call::Fsync: return "fsync";
    case Call::RenameNoReplace: return "rename-noreplace";
    case Call::Rename: return "rename";
    case Call::Link: return "link";
    case Call::Fchmod: return "fchmod";
    case Call::Fchown: return "fchown";
    case Call::Close: return "close";
    case Call::Unlink: return "unlink";
    case Call::Openat: return "openat";
    case Call::Fstat: return "fstat";
    case Call::Fstatat: return "fstatat";
    case Call::Linkat: return "linkat";
    case Call::Renameat: return "renameat";
    case Call::Unlinkat: return "unlinkat";
    case Call::Flock: return "flock";
    case Call::Flistxattr: return "flistxattr";
    case Call::Fgetxattr: return "fgetxattr";
    case Call::Fsetxattr: return "fsetxattr";
    case Call::Fremovexattr: return "fremovexattr";
    }
    return "?";
}

namespace {

// Counts the call; true, with errno set, when it is the one chosen to fail.
bool Injected(Call call) {
    auto& f = Faults();
    if (f.beforeCall != nullptr) f.beforeCall(call);
    // The index is the number of calls before this one, so the first call of the seam is 0,
    // matching failCall counted from 0. beforeCall runs before this call is counted.
    const auto index = static_cast<std::int64_t>(f.calls.size());
    f.calls.push_back(call);
    // With failCall -1, no index ever matches. A short transfer does not fail the call here. It
    // returns false, and ShortNow later sees that this call's index equals failCall.
    if (index != f.failCall || f.failError == kShortTransfer) return false;
    errno = f.failError;
    return true;
}

// After Injected: whether this call is to move only part of its bytes.
bool ShortNow() {
    const auto& f = Faults();
    // This runs after Injected has pushed the current call, so its index is size minus 1. For
    // example, failCall 3 matches when calls holds 4 entries.
    return f.failError == kShortTransfer && static_cast<std::int64_t>(f.calls.size()) - 1 == f.failCall;
}

// Halves the count only on the chosen call. 10 bytes become 5. A count of 1 stays 1, because 1 / 2
// would ask for 0 bytes and read would then return 0.
std::size_t Shortened(std::size_t count) { return ShortNow() && count > 1 ? count / 2 : count; }

// The faults every rename shares, whichever call makes it; true with errno set when
// this one fails.
bool RenameFails(bool noReplace) {
    auto& f = Faults();
    // Every rename that reaches here is counted, replacing or not, failing or not. Only the first
    // 32 can be chosen, because bits past 31 are never tested.
    const int index = f.renames++;
    // For example, failingRenames 0b101 fails rename 0 and rename 2 with EBUSY, and lets rename 1
    // through.
    if (index < 32 && (f.failingRenames >> index & 1u) != 0) {
        errno = EBUSY;
        return true;
    }
    // renameUnsupported only refuses renames asked not to replace. Plain Rename goes through even
    // when it is set.
    if (noReplace && f.renameUnsupported) {
        errno = EINVAL;
        return true;
    }
    return false;
}

// The same for hard links.
bool LinkFails() {
    auto& f = Faults();
    // Links are counted even when they then fail.
    ++f.links;
    if (f.linkUnsupported) {
        errno = EPERM;
        return true;
    }
    return false;
}

bool CreateFails(int flags) {
    auto& f = Faults();
    // O_TMPFILE is tested as a whole mask because on Linux it includes the directory bit, so a
    // plain O_DIRECTORY open is not taken for it. failCreate refuses both O_CREAT opens and
    // unnamed-file opens.
    if (f.failCreate && ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE)) {
        errno = EACCES;
        return true;
    }
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        // A file system without hard links cannot name an unnamed file either.
        if (f.unnamedUnsupported || f.linkUnsupported) {
            errno = EOPNOTSUPP;
            return true;
        }
        // This counts unnamed opens that passed the faults. The real open below may still fail
        // after it.
        ++f.unnamed;
    }
    return false;
}

}  // namespace

}  // namespace os::testing

namespace os::sys {

using os::testing::Call;
using os::testing::Faults;
using os::testing::Injected;
using os::testing::Shortened;
using os::testing::RenameFails;
using os::testing::LinkFails;
using os::testing::CreateFails;

int Open(const char* path, int flags, mode_t mode) {
    // Injected runs first, so every call is counted. When it fires, the || skips CreateFails, so
    // that call leaves no creation fault or unnamed count.
    if (Injected(Call::Open) || CreateFails(flags)) return -1;
    return ::open(path, flags, mode);
}

ssize_t Read(int fd, void* buffer, std::size_t count) {
    if (Injected(Call::Read)) return -1;
    // Shortening comes before readChunk and the limits, so a short transfer stacks with them.
    count = Shortened(count);
    auto& f = Faults();
    // Each pending interrupt is used up by one read before any byte moves.
    if (f.readInterrupts > 0) {
        --f.readInterrupts;
        errno = EINTR;
        return -1;
    }
    if (f.readFailsAfter >= 0 && f.bytesRead >= f.readFailsAfter) {
        errno = EIO;
        return -1;
    }
    if (f.readEndsAfter >= 0 && f.bytesRead >= f.readEndsAfter) return 0;
    if (f.readChunk > 0) count = std::min(count, f.readChunk);
    // Clamps the count so a read never crosses a limit. With readEndsAfter 10, bytesRead 7 and
    // count 8, only 3 bytes are read, and the next read returns 0. The checks above already
    // returned once a limit was reached, so limit minus bytesRead is positive here.
    for (std::int64_t limit : {f.readFailsAfter, f.readEndsAfter}) {
        if (limit >= 0) count = std::min<std::size_t>(count, static_cast<std::size_t>(limit - f.bytesRead));
    }
    const ssize_t n = ::read(fd, buffer, count);
    // Only bytes actually read move the total. Errors and end of file leave bytesRead as it was.
    if (n > 0) f.bytesRead += n;
    return n;
}

ssize_t Write(int fd, const void* buffer, std::size_t count) {
    if (Injected(Call::Write)) return -1;
    count = Shortened(count);
    auto& f = Faults();
    // beforeWrite runs on every write that got past the injected check, including ones that then
    // fail with EINTR or ENOSPC.
    if (f.beforeWrite != nullptr) f.beforeWrite();
    if (f.writeInterrupts > 0) {
        --f.writeInterrupts;
        errno = EINTR;
        return -1;
    }
    if (f.writeFailsAfter >= 0 && f.bytesWritten >= f.writeFailsAfter) {
        errno = ENOSPC;
        return -1;
    }
    if (f.writeChunk > 0) count = std::min(count, f.writeChunk);
    // For example, writeFailsAfter 100, bytesWritten 96 and count 10 let the write take 4 bytes.
    // The next write then fails with ENOSPC, as a disk filling mid-write would.
    if (f.writeFailsAfter >= 0) {
        count = std::min<std::size_t>(count, static_cast<std::size_t>(f.writeFailsAfter - f.bytesWritten));
    }
    const ssize_t n = ::write(fd, buffer, count);
    if (n > 0) f.bytesWritten += n;
    return n;
}

int Fsync(int fd) {
    if (Injected(Call::Fsync)) return -1;
    auto& f = Faults();
    // The count includes fsyncs that failFsync then fails, but not the injected one.
    ++f.fsyncs;
    if (f.failFsync) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

int RenameNoReplace(const char* from, const char* to) {
    if (Injected(Call::RenameNoReplace) || RenameFails(true)) return -1;
    // RENAME_NOREPLACE makes the kernel refuse an existing target with EEXIST.
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int Rename(const char* from, const char* to) {
    if (Injected(Call::Rename) || RenameFails(false)) return -1;
    return ::rename(from, to);
}

int Link(const char* from, const char* to) {
    if (Injected(Call::Link) || LinkFails()) return -1;
    return ::link(from, to);
}

int Fchmod(int fd, mode_t mode) {
    if (Injected(Call::Fchmod)) return -1;
    return ::fchmod(fd, mode);
}

int Fchown(int fd, uid_t owner, gid_t group) {
    if (Injected(Call::Fchown)) return -1;
    if (Faults().failChown) {
        errno = EPERM;
        return -1;
    }
    return ::fchown(fd, owner, group);
}

int Close(int fd) {
    // A failing close still releases the descriptor, as close(2) does.
    const bool fail = Injected(Call::Close);
    const int error = errno;
    const int result = ::close(fd);
    if (!fail) return result;
    errno = error;
    return -1;
}

// failUnlink refuses both Unlink and Unlinkat.
static bool UnlinkFails() {
    if (!Faults().failUnlink) return false;
    errno = EPERM;
    return true;
}

int Unlink(const char* path) {
    if (Injected(Call::Unlink) || UnlinkFails()) return -1;
    return ::unlink(path);
}

int Openat(int folder, const char* path, int flags, mode_t mode) {
    if (Injected(Call::Openat) || CreateFails(flags)) return -1;
    return ::openat(folder, path, flags, mode);
}

int Fstat(int fd, struct stat* status) {
    if (Injected(Call::Fstat)) return -1;
    return ::fstat(fd, status);
}

int Fstatat(int folder, const char* path, struct stat* status, int flags) {
    if (Injected(Call::Fstatat)) return -1;
    return ::fstatat(folder, path, status, flags);
}

int Linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (Injected(Call::Linkat) || LinkFails()) return -1;
    return ::linkat(fromFolder, from, toFolder, to, flags);
}

int Renameat(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    // Renameat counts as a no-replace rename only when its flags carry RENAME_NOREPLACE, so only
    // then does renameUnsupported refuse it.
    if (Injected(Call::Renameat) || RenameFails((flags & RENAME_NOREPLACE) != 0)) return -1;
    return ::renameat2(fromFolder, from, toFolder, to, flags);
}

int Unlinkat(int folder, const char* path, int flags) {
    if (Injected(Call::Unlinkat) || UnlinkFails()) return -1;
    return ::unlinkat(folder, path, flags);
}

int Flock(int fd, int operation) {
    if (Injected(Call::Flock)) return -1;
    return ::flock(fd, operation);
}

ssize_t Flistxattr(int fd, char* names, std::size_t size) {
    if (Injected(Call::Flistxattr)) return -1;
    return ::flistxattr(fd, names, size);
}

ssize_t Fgetxattr(int fd, const char* name, void* value, std::size_t size) {
    if (Injected(Call::Fgetxattr)) return -1;
    return ::fgetxattr(fd, name, value, size);
}

int Fsetxattr(int fd, const char* name, const void* value, std::size_t size, int flags) {
    if (Injected(Call::Fsetxattr)) return -1;
    return ::fsetxattr(fd, name, value, size, flags);
}

int Fremovexattr(int fd, const char* name) {
    if (Injected(Call::Fremovexattr)) return -1;
    return ::fremovexattr(fd, name);
}

}  // namespace os::sys
