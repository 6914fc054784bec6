#include "patcher/NewVersion.h"

#include <cerrno>
#include <cstring>
#include <random>

#include "engine/format/Replay.h"
#include "patcher/FileSink.h"
#include "patcher/StopSignals.h"
#include "platform/files/FileKind.h"
#include "platform/files/Files.h"
#include "platform/files/FolderNames.h"
#include "platform/files/LastError.h"
#include "support/TestStop.h"
#include "support/WholeFiles.h"

namespace patcher {

namespace {

constexpr const char* kTemporaryEnd = ".tmp";
constexpr std::size_t kRandomLength = 6;

struct PathParts {
    std::string folder;  // with its trailing "/", empty for the current folder
    std::string name;
};

PathParts Split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {{}, path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string RandomSuffix() {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    std::string s;
    for (std::size_t k = 0; k < kRandomLength; ++k) s += kDigits[device() % 36];
    return s;
}

// Removes the temporary files an earlier run on this target left when it was killed.
void RemoveLeftovers(const std::string& target) {
    const PathParts parts = Split(target);
    const std::string head = "." + parts.name + kTemporaryTag;
    const std::size_t length = head.size() + kRandomLength + std::strlen(kTemporaryEnd);
    for (const std::string& name : os::FolderNames(parts.folder.empty() ? "." : parts.folder)) {
        if (name.size() != length || name.compare(0, head.size(), head) != 0 ||
            name.compare(name.size() - std::strlen(kTemporaryEnd), std::string::npos, kTemporaryEnd) != 0) {
            continue;
        }
        const std::string path = parts.folder + name;
        if (os::GetFileKind(path, os::Links::DoNotFollow) == os::FileKind::Regular) os::DeleteFile(path);
    }
}

// A new file only the process can read until it has the target's rights.
os::FileHandle CreateTemporary(const std::string& target, std::string& path) {
    const PathParts parts = Split(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        path = parts.folder + "." + parts.name + kTemporaryTag + RandomSuffix() + kTemporaryEnd;
        const os::FileHandle file =
            os::CreateFile(path, os::FileAccess::Write, os::FileShare::None, os::FileCreation::CreateNew, 0600);
        if (file || os::GetLastError() != EEXIST) return file;
    }
    return os::kInvalidFile;
}

// Writes the new version into the open temporary file and makes it durable. False
// with the last error set (0 when a signal stopped it, or the replay failed).
bool WriteAndFlush(os::FileHandle handle, const support::ByteBlock& patch, const engine::PatchHeader& header,
                   const support::ByteBlock& old) {
    support::ScopedFile file(handle);
    FileSink sink(file.get(), &StopSignals::Requested);
    os::SetLastError(0);
    const engine::StreamResult replay =
        engine::ReplayStream(patch.data(), patch.size(), header, old.data(), header.oldSize, sink);
    bool written = replay.Ok() && sink.Flush();
    if (written) support::StopHereForTests("patcher-write");
    written = written && !StopSignals::Requested() && os::FlushFileBuffers(file.get());
    written = file.Close() && written;
    return written && !StopSignals::Requested();
}

}  // namespace

Outcome PutNewVersion(const std::string& target, const std::string& extension, const support::ByteBlock& patch,
                      const engine::PatchHeader& header, const support::ByteBlock& old) {
    const std::string backup = target + "." + extension;
    RemoveLeftovers(target);
    os::AccessRights rights;
    if (!os::GetAccessRights(target, rights)) return WithReason(CannotOpenTarget(target), os::GetLastError());

    const StopSignals signals;
    std::string temporary;
    const os::FileHandle file = CreateTemporary(target, temporary);
    if (!file) return WithReason(WriteFailed(target, extension, true), os::GetLastError());

    // The work is undone by removing the temporary file; the target was never touched.
    const auto undo = [&](int error) {
        const int signal = StopSignals::Arrived();
        os::DeleteFile(temporary);
        if (signal != 0) return Interrupted(target, SignalName(signal));
        return WithReason(WriteFailed(target, extension, true), error);
    };
    if (!os::SetAccessRights(file, rights)) {
        const int error = os::GetLastError();
        os::CloseHandle(file);
        return undo(error);
    }
    if (!WriteAndFlush(file, patch, header, old)) return undo(os::GetLastError());

    // The old version gets its backup name as a second name, so that the target's name
    // never goes missing. Where the file system has no hard links it is renamed.
    bool moved = false;
    if (!os::LinkFile(target, backup)) {
        if (!os::MoveFile(target, backup)) {
            const int error = os::GetLastError();
            os::DeleteFile(temporary);
            return WithReason(CannotRename(target, extension), error);
        }
        moved = true;
    }
    // Takes the backup name away again; true when the old version is under the
    // target's name.
    const auto dropBackup = [&] { return moved ? os::MoveFile(backup, target) : os::DeleteFile(backup); };

    if (StopSignals::Requested() || !os::ReplaceFile(temporary, target)) {
        const int error = StopSignals::Requested() ? 0 : os::GetLastError();
        os::DeleteFile(temporary);
        if (!dropBackup()) return WithReason(WriteFailed(target, extension, false), error);
        if (StopSignals::Requested()) return Interrupted(target, SignalName(StopSignals::Arrived()));
        return WithReason(WriteFailed(target, extension, true), error);
    }
    // The new version is in place; the names reach the disk with the folder. A failed
    // flush cannot be undone any more, only told.
    if (!os::FlushFolderOf(target)) {
        Outcome done = Complete(target, extension);
        done.text += "\rThe folder could not be flushed to disk: " + std::string(std::strerror(os::GetLastError())) + ".";
        return done;
    }
    return Complete(target, extension);
}

}  // namespace patcher
