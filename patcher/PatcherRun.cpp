#include "patcher/PatcherRun.h"

#include <cerrno>
#include <memory>
#include <optional>

#include "engine/format/CompactHeader.h"
#include "patcher/CommandLine.h"
#include "patcher/NewVersion.h"
#include "patcher/PatchToApply.h"
#include "patcher/StopSignals.h"
#include "patcher/TargetFile.h"
#include "patcher/TargetSearch.h"
#include "platform/files/FileKind.h"
#include "platform/files/Folder.h"
#include "platform/files/LastError.h"
#include "support/ByteBlock.h"
#include "support/Text.h"
#include "support/WholeFileRead.h"
#include "support/WholeFiles.h"

namespace patcher {

namespace {

// Whether the file `name` in `folder` begins with the compact format's header text.
bool BeginsAsCompact(const os::Folder& folder, const std::string& name) {
    support::ScopedFile file(folder.OpenFile(name, os::FileAccess::Read, os::FileCreation::OpenExisting, os::Links::Follow));
    std::uint8_t start[engine::kCompactMagic.size()] = {};
    std::uint32_t done = 0;
    return file && os::ReadFile(file.get(), start, sizeof start, &done) && engine::IsCompactPatch(start, done);
}

// The whole patch file in memory, read in its folder, or the report that says why not.
std::optional<Outcome> ReadPatch(const os::Folder& folder, const std::string& path, support::ByteBlock& image) {
    // The patch itself may be a link: it is only read.
    support::ScopedFile file(
        folder.OpenFile(NameOf(path), os::FileAccess::Read, os::FileCreation::OpenExisting, os::Links::Follow));
    if (!file) return WithReason(CannotOpenPatch(path), os::GetLastError());
    std::optional<Outcome> refusal;
    const support::WholeFileResult read = support::ReadWholeFile(file.get(), image, [&](std::uint64_t size) {
        // The first format's sizes are 32-bit; a compact patch may have any size but 0.
        // Its first bytes are looked at only for a size that the first format refuses.
        const bool unusual = static_cast<std::uint32_t>(size) == 0 || size >> 32 != 0;
        if (unusual && size != 0 && BeginsAsCompact(folder, NameOf(path))) return true;
        if (static_cast<std::uint32_t>(size) == 0) {
            refusal = NoPatchData(path);
        } else if (size >> 32 != 0) {
            refusal = PatchTooLarge(path);
        }
        return !refusal;
    });
    switch (read.error) {
    case support::WholeFileError::None: return std::nullopt;
    case support::WholeFileError::Refused: return refusal;
    case support::WholeFileError::OutOfMemory: return OutOfMemory(path);
    case support::WholeFileError::NotRegular: return NotRegularFile(CannotOpenPatch(path));
    case support::WholeFileError::Changed: return ChangedWhileRead(CannotOpenPatch(path));
    // A short read (the disk failed) is as bad as no read at all.
    default: return WithReason(CannotOpenPatch(path), read.code);
    }
}

// The whole target in memory once its size fits the patch, or the report that says why not.
std::optional<Outcome> ReadTarget(const TargetFile& target, const PatchToApply& patch, support::ByteBlock& image) {
    std::optional<Outcome> refusal;
    const support::WholeFileResult read = support::ReadWholeFile(target.file, image, [&](std::uint64_t size) {
        refusal = patch.CheckSize(target.path, size);
        return !refusal;
    });
    switch (read.error) {
    case support::WholeFileError::None: return std::nullopt;
    case support::WholeFileError::Refused: return refusal;
    case support::WholeFileError::OutOfMemory: return OutOfMemory(target.path);
    case support::WholeFileError::NotRegular: return NotRegularFile(CannotOpenTarget(target.path));
    case support::WholeFileError::Changed: return ChangedWhileRead(CannotOpenTarget(target.path));
    default: return WithReason(CannotOpenTarget(target.path), read.code);
    }
}

// The folder of a file's path, opened once; the folder's own name is no link.
os::Folder OpenFolder(const std::string& filePath) { return os::Folder::Open(FolderOf(filePath), os::Links::DoNotFollow); }

// Why a folder could not be opened (the last error), added to the report.
Outcome FolderFailure(Outcome outcome) {
    const int error = os::GetLastError();
    return error == ELOOP ? FolderIsLink(outcome) : WithReason(outcome, error);
}

std::string FindTarget(const std::string& patchPath, const std::string& targetName) {
    for (const std::string& candidate : TargetCandidates(patchPath, targetName)) {
        if (support::IsExistingFile(candidate)) return candidate;
    }
    return {};
}

// The first backup number whose name is free. Any entry takes a number, be it a
// folder, a pipe or a link to nowhere: the backup is only ever made under a free name.
std::optional<Outcome> FirstFreeBackup(const TargetFile& target, std::uint32_t& number) {
    for (number = 0;; ++number) {
        os::FileStatus taken;
        if (target.folder.Status(target.name + "." + support::HexText(number, 3), os::Links::DoNotFollow, taken)) {
            continue;
        }
        if (os::GetLastError() == ENOENT) return std::nullopt;
        // A target name so long that no backup name fits (ENAMETOOLONG), among others.
        return WithReason(CannotRename(target.path, support::HexText(number, 3)), os::GetLastError());
    }
}

}  // namespace

Outcome RunPatcher(const std::string& commandLine) {
    const std::string patchPath = PatchPathFromCommandLine(commandLine);
    if (patchPath.empty()) return NoParameter();
    if (!support::IsExistingFile(patchPath)) return PatchNotFound(patchPath);

    // The patch's folder is resolved once, never through a link of its own name: the
    // patch is read in it, and a target beside the patch is opened in the very same
    // folder, even if its path is made to lead elsewhere meanwhile.
    os::Folder patchFolder = OpenFolder(patchPath);
    if (!patchFolder) return FolderFailure(CannotOpenPatch(patchPath));
    support::ByteBlock image;
    if (std::optional<Outcome> failure = ReadPatch(patchFolder, patchPath, image)) return *failure;

    // The header text tells the format; each refuses what is not its own.
    std::unique_ptr<PatchToApply> opened;
    const bool compact = engine::IsCompactPatch(image.data(), image.size());
    if (std::optional<Outcome> refusal = compact ? OpenCompactFormat(patchPath, image.data(), image.size(), opened)
                                                 : OpenFirstFormat(patchPath, image.data(), image.size(), opened)) {
        return *refusal;
    }
    const PatchToApply& patch = *opened;

    // The stored name decides which file is renamed and overwritten; it comes from the
    // patch, so it must not lead anywhere but beside the patch or the current folder.
    if (!IsPlainFileName(patch.TargetName())) return BadTargetName(patchPath, patch.TargetName());

    const std::string targetPath = FindTarget(patchPath, patch.TargetName());
    if (targetPath.empty()) return TargetNotFound();
    os::Folder targetFolder =
        FolderOf(targetPath) == FolderOf(patchPath) ? std::move(patchFolder) : OpenFolder(targetPath);
    if (!targetFolder) return FolderFailure(CannotOpenTarget(targetPath));

    // From the wait for the lock on, SIGINT, SIGTERM and SIGHUP end the run cleanly.
    const StopSignals signals;
    TargetFile target;
    if (std::optional<Outcome> failure = target.Open(targetPath, std::move(targetFolder))) return *failure;

    support::ByteBlock old;
    if (std::optional<Outcome> failure = ReadTarget(target, patch, old)) return *failure;
    if (std::optional<Outcome> failure = patch.Check(target.path, old.data(), old.size())) return *failure;

    std::uint32_t number = 0;
    if (std::optional<Outcome> failure = FirstFreeBackup(target, number)) return *failure;
    return PutNewVersion(target, number,
                         [&](engine::ByteSink& sink) { return patch.Replay(old.data(), old.size(), sink); });
}

}  // namespace patcher
