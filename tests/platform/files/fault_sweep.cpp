#include "tests/platform/files/fault_sweep.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace os::testing {

std::vector<int> ErrorsOf(Call call, bool full) {
    std::vector<int> all;
    switch (call) {
    case Call::Open:
    case Call::Openat: all = {EIO, ENOSPC, EACCES, EROFS, EINTR}; break;
    case Call::Read: all = {EIO, EINTR, kShortTransfer}; break;
    case Call::Write: all = {EIO, ENOSPC, EINTR, kShortTransfer}; break;
    case Call::Fsync: all = {EIO, ENOSPC, EROFS}; break;
    // EINVAL: the file system does not know the no-replace rename.
    case Call::RenameNoReplace: all = {EIO, ENOSPC, EACCES, EROFS, EINVAL}; break;
    case Call::Rename: all = {EIO, ENOSPC, EACCES, EROFS}; break;
    // A rename relative to a folder may be either.
    case Call::Renameat: all = {EIO, ENOSPC, EACCES, EROFS, EINVAL}; break;
    // EPERM: the file system has no hard links.
    case Call::Link:
    case Call::Linkat: all = {EIO, ENOSPC, EACCES, EROFS, EPERM}; break;
    case Call::Fchmod:
    case Call::Fchown: all = {EIO, EROFS, EPERM}; break;
    // Where the file system reports late write errors, they come with the close.
    case Call::Close: all = {EIO, ENOSPC, EINTR}; break;
    case Call::Unlink:
    case Call::Unlinkat: all = {EIO, EACCES, EROFS}; break;
    case Call::Fstat:
    case Call::Fstatat: all = {EIO, EACCES}; break;
    // ENOLCK: the file system keeps no locks; EINTR: a signal ended the wait.
    case Call::Flock: all = {EIO, ENOLCK, EINTR}; break;
    // (A listing that answers ENOTSUP says that the file system keeps no attributes, so
    // there are none to lose: no fault.)
    case Call::Flistxattr: all = {EIO}; break;
    case Call::Fgetxattr: all = {EIO, ENOTSUP}; break;
    case Call::Fsetxattr: all = {EIO, ENOSPC, EPERM, ENOTSUP}; break;
    case Call::Fremovexattr: all = {EIO, EPERM}; break;
    }
    if (full) return all;
    std::vector<int> quick;
    for (int error : all) {
        if (error == EIO || error == ENOSPC) quick.push_back(error);
    }
    return quick;
}

std::string ErrorName(int error) {
    switch (error) {
    case kShortTransfer: return "short";
    case EIO: return "EIO";
    case ENOSPC: return "ENOSPC";
    case EACCES: return "EACCES";
    case EROFS: return "EROFS";
    case EINTR: return "EINTR";
    case EINVAL: return "EINVAL";
    case EPERM: return "EPERM";
    case ENOLCK: return "ENOLCK";
    case ENOTSUP: return "ENOTSUP";
    default: return std::to_string(error);
    }
}

bool FullSweeps() {
    const char* value = std::getenv("SARVELO_FULL_SWEEPS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

void ArmFault(std::int64_t call, int error) {
    Faults().calls.clear();
    Faults().failCall = call;
    Faults().failError = error;
}

SweepFigures SweepFaults(const SweptOperation& operation, bool full) {
    SweepFigures figures;
    Faults() = {};
    if (std::string broken = operation(-1, 0); !broken.empty()) {
        figures.failures.push_back("clean run: " + broken);
        return figures;
    }
    const std::vector<Call> calls = Faults().calls;
    figures.calls = static_cast<std::int64_t>(calls.size());
    for (std::int64_t k = 0; k < figures.calls; ++k) {
        for (int error : ErrorsOf(calls[static_cast<std::size_t>(k)], full)) {
            Faults() = {};
            ++figures.points;
            const std::string broken = operation(k, error);
            if (!broken.empty()) {
                figures.failures.push_back("call " + std::to_string(k) + " (" +
                                           CallName(calls[static_cast<std::size_t>(k)]) + ") with " +
                                           ErrorName(error) + ": " + broken);
            }
        }
    }
    Faults() = {};
    return figures;
}

}  // namespace os::testing
