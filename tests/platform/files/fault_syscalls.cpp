// The system call seam of the platform layer with faults on demand. Linked into test
// binaries as an object, so that its definitions take the place of Syscalls.cpp.
#include "tests/platform/files/fault_syscalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/Syscalls.h"

namespace os::testing {

FileFaults& Faults() {
    static FileFaults faults;
    return faults;
}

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
    }
    return "?";
}

namespace {

// Counts the call; true, with errno set, when it is the one chosen to fail.
bool Injected(Call call) {
    auto& f = Faults();
    const auto index = static_cast<std::int64_t>(f.calls.size());
    f.calls.push_back(call);
    if (index != f.failCall || f.failError == kShortTransfer) return false;
    errno = f.failError;
    return true;
}

// After Injected: whether this call is to move only part of its bytes.
bool ShortNow() {
    const auto& f = Faults();
    return f.failError == kShortTransfer && static_cast<std::int64_t>(f.calls.size()) - 1 == f.failCall;
}

std::size_t Shortened(std::size_t count) { return ShortNow() && count > 1 ? count / 2 : count; }

}  // namespace

}  // namespace os::testing

namespace os::sys {

using os::testing::Call;
using os::testing::Faults;
using os::testing::Injected;
using os::testing::Shortened;

int Open(const char* path, int flags, mode_t mode) {
    if (Injected(Call::Open)) return -1;
    if (Faults().failCreate && (flags & O_CREAT) != 0) {
        errno = EACCES;
        return -1;
    }
    return ::open(path, flags, mode);
}

ssize_t Read(int fd, void* buffer, std::size_t count) {
    if (Injected(Call::Read)) return -1;
    count = Shortened(count);
    auto& f = Faults();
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
    for (std::int64_t limit : {f.readFailsAfter, f.readEndsAfter}) {
        if (limit >= 0) count = std::min<std::size_t>(count, static_cast<std::size_t>(limit - f.bytesRead));
    }
    const ssize_t n = ::read(fd, buffer, count);
    if (n > 0) f.bytesRead += n;
    return n;
}

ssize_t Write(int fd, const void* buffer, std::size_t count) {
    if (Injected(Call::Write)) return -1;
    count = Shortened(count);
    auto& f = Faults();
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
    ++f.fsyncs;
    if (f.failFsync) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

int RenameNoReplace(const char* from, const char* to) {
    if (Injected(Call::RenameNoReplace)) return -1;
    auto& f = Faults();
    const int index = f.renames++;
    if (index < 32 && (f.failingRenames >> index & 1u) != 0) {
        errno = EBUSY;
        return -1;
    }
    if (f.renameUnsupported) {
        errno = EINVAL;
        return -1;
    }
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int Rename(const char* from, const char* to) {
    if (Injected(Call::Rename)) return -1;
    auto& f = Faults();
    const int index = f.renames++;
    if (index < 32 && (f.failingRenames >> index & 1u) != 0) {
        errno = EBUSY;
        return -1;
    }
    return ::rename(from, to);
}

int Link(const char* from, const char* to) {
    if (Injected(Call::Link)) return -1;
    auto& f = Faults();
    ++f.links;
    if (f.linkUnsupported) {
        errno = EPERM;
        return -1;
    }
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

int Unlink(const char* path) {
    if (Injected(Call::Unlink)) return -1;
    return ::unlink(path);
}

}  // namespace os::sys
