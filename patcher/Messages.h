#pragma once
// Every report of the patcher: which one it is and its text. A run ends with exactly
// one of them.
#include <cstdint>
#include <string>

namespace patcher {

enum class Message {
    NoParameter = 1,
    PatchNotFound = 2,
    CannotOpenPatch = 3,
    NoPatchData = 4,
    PatchTooLarge = 5,
    NotPatchFile = 6,
    TargetNotFound = 7,
    CannotOpenTarget = 8,
    SizeMismatch = 9,
    ChecksumMismatch = 10,
    CannotRename = 11,
    CannotCreate = 12,
    Complete = 13,
    // Faults the classic run did not catch.
    BadTargetName,        // the stored name would lead outside the patch's folder
    DamagedStream,        // the patch is damaged: its data do not fit together, the patch or the old
                          // file, or (compact patches) its checksums or its result do not match
    NeedsNewerPatcher,    // a compact patch of a later version, or with features this patcher lacks
    AlreadyPatched,       // a compact patch's target is the new version already
    OutOfMemory,          // a whole file could not be held in memory
    WriteFailedUntouched, // writing the new version failed before the old one was touched
    WriteFailedRestored,  // writing the new version failed; the old one is back
    WriteFailedKept,      // ... and the old one could not be renamed back
    WriteFailedTwoNames,  // ... the old one is in place, and its backup name could not be taken away
    Interrupted,          // a signal stopped the write; nothing was changed
    TargetChanged,        // another program changed or replaced the target while it was patched
};

// Where the previous version is after a failed write.
enum class OldVersion {
    Untouched,     // never moved nor given a second name: nothing was changed
    InPlace,       // under the target's name again, and nowhere else
    AlsoBackedUp,  // under the target's name and still under the backup name
    BackupOnly,    // only under the backup name: the user must rename it back
};

struct Outcome {
    Message message;
    std::string text;

    // 0 after a complete run, 1 after every other report.
    int ExitCode() const { return message == Message::Complete ? 0 : 1; }
};

// The texts. `backupExtension` is the backup's extension without its dot ("00A").
// Names come from the command line and the patch: their control characters are shown
// escaped ("\x1b", "\r"), so that no name can move the terminal's cursor or break a
// message into lines of its own.
Outcome NoParameter();
Outcome PatchNotFound(const std::string& patchPath);
Outcome CannotOpenPatch(const std::string& patchPath);
Outcome NoPatchData(const std::string& patchPath);
Outcome PatchTooLarge(const std::string& patchPath);
Outcome NotPatchFile();
Outcome TargetNotFound();
Outcome CannotOpenTarget(const std::string& target);
// (The first format's sizes are 32-bit: its callers pass the target size's low half.)
Outcome SizeMismatch(const std::string& target, std::uint64_t targetSize, std::uint64_t oldSize);
Outcome ChecksumMismatch(const std::string& target);
Outcome CannotRename(const std::string& target, const std::string& backupExtension);
Outcome CannotCreate(const std::string& target, const std::string& backupExtension);
Outcome Complete(const std::string& target, const std::string& backupExtension);
Outcome BadTargetName(const std::string& patchPath, const std::string& name);
Outcome DamagedStream(const std::string& patchPath, const std::string& fault);
// `why`: "it is compressed with a method this Patcher does not know".
Outcome NeedsNewerPatcher(const std::string& patchPath, const std::string& why);
Outcome AlreadyPatched(const std::string& target);
Outcome OutOfMemory(const std::string& path);
Outcome WriteFailed(const std::string& target, const std::string& backupExtension, OldVersion old);
Outcome Interrupted(const std::string& target, const char* signalName);
Outcome TargetChanged(const std::string& target);

// The report with the system's reason for `error` (an errno value) on a line of its
// own after the report's own words; unchanged for 0.
Outcome WithReason(Outcome outcome, int error);
// The same for an input that is not a regular file.
Outcome NotRegularFile(Outcome outcome);
// The same for a target that is a symbolic link.
Outcome SymbolicLink(Outcome outcome);
// The same for a patch or target whose folder is a symbolic link.
Outcome FolderIsLink(Outcome outcome);
// The same for a file that changed while it was read.
Outcome ChangedWhileRead(Outcome outcome);
// A complete run's report, with the note that the previous version's file
// capabilities were not given to the new one.
Outcome CapabilitiesNotCarried(Outcome outcome);

// `name` as messages show it: control characters escaped.
std::string ShownName(const std::string& name);

}  // namespace patcher
