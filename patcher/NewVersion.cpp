#include "patcher/NewVersion.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "patcher/FileRights.h"
#include "patcher/FileSink.h"
#include "patcher/StopSignals.h"
#include "platform/files/LastError.h"
#include "support/TemporaryFile.h"
#include "support/TestStop.h"
#include "support/Text.h"

namespace patcher {

namespace {

// A backup name taken meanwhile by someone else is passed over; this many times.
constexpr std::uint32_t kMostTakenBackups = 16;

std::string Extension(std::uint32_t number) { return support::HexText(number, 3); }

// Replays the new version into the temporary file, gives it the old version's rights
// and makes it durable. False with the last error set (0 when a signal stopped it or
// the patch could not make the bytes), or with `refusal` set by the replay.
bool WriteNewVersion(const TargetFile& target, const support::TemporaryFile& temporary, const Replay& replay,
                     bool& capabilitiesLeft, std::optional<Outcome>& refusal) {
    FileSink sink(temporary.file(), &StopSignals::Requested);
    os::SetLastError(0);
    ReplayEnd end = replay(sink);
    if (end.refusal) {
        refusal = std::move(end.refusal);
        return false;
    }
    if (!end.made || !sink.Flush()) return false;
    support::StopHereForTests("patcher-write");
    const CarriedRights rights = CarryRights(target.file, target.status, temporary.file());
    if (!rights.ok) {
        os::SetLastError(rights.error);
        return false;
    }
    capabilitiesLeft = rights.capabilitiesLeft;
    return !StopSignals::Requested() && os::FlushFileBuffers(temporary.file()) && !StopSignals::Requested();
}

// The first look that is not Same, in order.
Look Both(Look first, const std::function<Look()>& second) { return first == Look::Same ? second() : first; }

// Whether nothing has touched the target since it was read: its name still names it,
// and its size, contents' time and status time are the same.
Look UntouchedSinceRead(const TargetFile& target) {
    return Both(target.Names(target.name), [&] { return target.Unchanged(true); });
}

// The last look before the rename (the backup name exists by now, which changed the
// file's status time): the old version is still what was read, under the backup name
// and, unless it was moved there, under its own name; the temporary name still names
// the new version.
Look CheckBeforeRename(const TargetFile& target, const std::string& backup, bool moved,
                       const support::TemporaryFile& temporary) {
    return Both(target.Unchanged(), [&] {
        return Both(target.Names(backup), [&] {
            return Both(moved ? Look::Same : target.Names(target.name),
                        [&] { return target.Names(temporary.name(), temporary.file()); });
        });
    });
}

}  // namespace

Outcome PutNewVersion(TargetFile& target, std::uint32_t backupNumber, const Replay& replay) {
    const std::string stem = support::TemporaryStem(target.name, kTemporaryTag);
    // Under the target's lock no other run on it is writing, so what is left is left
    // by a killed run.
    support::RemoveLeftovers(target.folder, stem);
    support::TemporaryFile temporary(target.folder, stem);
    std::uint32_t number = backupNumber;

    // Until the backup name exists, the work is undone by removing the temporary file.
    const auto undo = [&](int error) {
        temporary.Discard();
        if (StopSignals::Requested()) return Interrupted(target.path, SignalName(StopSignals::Arrived()));
        return WithReason(WriteFailed(target.path, Extension(number), OldVersion::Untouched), error);
    };
    if (!temporary.Create(0600)) return undo(os::GetLastError());
    bool capabilitiesLeft = false;
    std::optional<Outcome> refusal;
    if (!WriteNewVersion(target, temporary, replay, capabilitiesLeft, refusal)) {
        if (!refusal) return undo(os::GetLastError());
        // What was made so far is only in the temporary file.
        temporary.Discard();
        return *refusal;
    }
    switch (UntouchedSinceRead(target)) {
    case Look::Same: break;
    case Look::Different: temporary.Discard(); return TargetChanged(target.path);
    case Look::Failed: return undo(os::GetLastError());
    }

    // The old version gets its backup name as a second name, so that the target's name
    // never goes missing. Where the file system has no hard links it is renamed.
    bool moved = false;
    for (;;) {
        const std::string backup = target.name + "." + Extension(number);
        if (target.folder.Link(target.name, backup)) break;
        int error = os::GetLastError();
        if (error != EEXIST) {
            if (target.folder.MoveFile(target.name, backup)) {
                moved = true;
                break;
            }
            error = os::GetLastError();
        }
        if (error == EEXIST && number < backupNumber + kMostTakenBackups) {
            ++number;
            continue;
        }
        temporary.Discard();
        return WithReason(CannotRename(target.path, Extension(number)), error);
    }
    const std::string extension = Extension(number);
    const std::string backup = target.name + "." + extension;
    // Takes the backup name away again: where the old version is then. A second name
    // taken away leaves it as it was; a renamed one is renamed back.
    const auto dropBackup = [&] {
        if (moved) return target.folder.MoveFile(backup, target.name) ? OldVersion::InPlace : OldVersion::BackupOnly;
        return target.folder.DeleteFile(backup) ? OldVersion::Untouched : OldVersion::AlsoBackedUp;
    };
    const auto whole = [](OldVersion old) { return old == OldVersion::Untouched || old == OldVersion::InPlace; };

    if (!temporary.GiveName()) {
        const int error = os::GetLastError();
        temporary.Discard();
        return WithReason(WriteFailed(target.path, extension, dropBackup()), error);
    }
    if (const Look look = CheckBeforeRename(target, backup, moved, temporary); look != Look::Same) {
        const int error = os::GetLastError();
        temporary.Discard();
        const OldVersion old = dropBackup();
        if (whole(old) && look == Look::Different) return TargetChanged(target.path);
        return WithReason(WriteFailed(target.path, extension, old), look == Look::Failed ? error : os::GetLastError());
    }
    if (StopSignals::Requested() || !temporary.ReplaceOver(target.name)) {
        const int error = StopSignals::Requested() ? 0 : os::GetLastError();
        temporary.Discard();
        const OldVersion old = dropBackup();
        if (whole(old) && StopSignals::Requested()) {
            return Interrupted(target.path, SignalName(StopSignals::Arrived()));
        }
        return WithReason(WriteFailed(target.path, extension, old), error);
    }
    // Whoever may write the folder can swap the temporary name for something else in
    // the moment before the rename, which then put that under the target's name. The
    // old version goes back in its place then. (When the look itself fails, the rename
    // that worked stands.)
    if (target.Names(target.name, temporary.file()) == Look::Different) {
        temporary.Discard();
        if (target.Names(backup) == Look::Same && target.folder.ReplaceFile(backup, target.name)) {
            return TargetChanged(target.path);
        }
        return WithReason(WriteFailed(target.path, extension, OldVersion::BackupOnly), os::GetLastError());
    }
    // The data were flushed before the rename; the close has nothing left to report.
    temporary.Close();
    Outcome done = Complete(target.path, extension);
    if (capabilitiesLeft) done = CapabilitiesNotCarried(done);
    // The names reach the disk with the folder. A failed flush cannot be undone any
    // more, only told.
    if (!target.folder.Flush()) {
        done.text += "\rThe folder could not be flushed to disk: " + std::string(std::strerror(os::GetLastError())) + ".";
    }
    return done;
}

}  // namespace patcher
