#include "patcher/TargetFile.h"

#include <cerrno>

#include "patcher/StopSignals.h"
#include "patcher/TargetSearch.h"
#include "platform/files/FileLock.h"
#include "platform/files/LastError.h"

namespace patcher {

namespace {

// How often the name may turn out to name a newer file after the wait for the lock:
// each time another run finished first.
constexpr int kMostReopens = 64;

}  // namespace

TargetFile::~TargetFile() {
    if (file) os::CloseHandle(file);
}

std::optional<Outcome> TargetFile::Open(const std::string& targetPath, os::Folder targetFolder) {
    path = targetPath;
    name = NameOf(targetPath);
    folder = std::move(targetFolder);

    for (int attempt = 0; attempt <= kMostReopens; ++attempt) {
        if (file) os::CloseHandle(file);
        file = folder.OpenFile(name, os::FileAccess::Read, os::FileCreation::OpenExisting, os::Links::DoNotFollow);
        if (!file) {
            const int error = os::GetLastError();
            // A link is refused: replacing it would leave the file it points to old.
            if (error == ELOOP) return SymbolicLink(CannotOpenTarget(path));
            return WithReason(CannotOpenTarget(path), error);
        }
        if (!os::GetFileStatus(file, status)) return WithReason(CannotOpenTarget(path), os::GetLastError());
        if (status.kind != os::FileKind::Regular) return NotRegularFile(CannotOpenTarget(path));

        while (!os::LockFile(file, os::LockWait::Yes)) {
            const int error = os::GetLastError();
            if (error != EINTR) return WithReason(CannotOpenTarget(path), error);
            if (StopSignals::Requested()) return Interrupted(path, SignalName(StopSignals::Arrived()));
        }
        // The run that held the lock may have put a new version under the name; that
        // is the file to patch now (and it will most likely be found patched already).
        if (!os::GetFileStatus(file, status)) return WithReason(CannotOpenTarget(path), os::GetLastError());
        os::FileStatus named;
        if (!folder.Status(name, os::Links::DoNotFollow, named)) {
            return WithReason(CannotOpenTarget(path), os::GetLastError());
        }
        if (named.SameFile(status)) return std::nullopt;
    }
    return WithReason(CannotOpenTarget(path), EBUSY);
}

Look TargetFile::Unchanged(bool statusToo) const {
    os::FileStatus now;
    if (!os::GetFileStatus(file, now)) return Look::Failed;
    const bool same = now.size == status.size && now.modified == status.modified &&
                      (!statusToo || now.changed == status.changed);
    return same ? Look::Same : Look::Different;
}

Look TargetFile::Names(const std::string& entry) const {
    os::FileStatus named;
    if (!folder.Status(entry, os::Links::DoNotFollow, named)) {
        return os::GetLastError() == ENOENT ? Look::Different : Look::Failed;
    }
    return named.SameFile(status) ? Look::Same : Look::Different;
}

Look TargetFile::Names(const std::string& entry, os::FileHandle other) const {
    os::FileStatus named;
    os::FileStatus opened;
    if (!os::GetFileStatus(other, opened)) return Look::Failed;
    if (!folder.Status(entry, os::Links::DoNotFollow, named)) {
        return os::GetLastError() == ENOENT ? Look::Different : Look::Failed;
    }
    return named.SameFile(opened) ? Look::Same : Look::Different;
}

}  // namespace patcher
