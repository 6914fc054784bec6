#include "patcher/PatcherRun.h"

#include <optional>

#include "engine/PatchHeader.h"
#include "engine/Replay.h"
#include "patcher/CommandLine.h"
#include "patcher/FileSink.h"
#include "patcher/TargetSearch.h"
#include "platform/files/Files.h"
#include "platform/files/LastError.h"
#include "support/ByteBlock.h"
#include "support/Text.h"
#include "support/WholeFileRead.h"
#include "support/WholeFiles.h"

namespace patcher {

namespace {

// The whole patch file in memory, or the report that says why not.
std::optional<Outcome> ReadPatch(const std::string& path, support::ByteBlock& image) {
    std::optional<Outcome> refusal;
    const support::WholeFileResult read = support::ReadWholeFile(path, image, [&](std::uint64_t size) {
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
    // A short read (the file shrank, or the disk failed) is as bad as no read at all.
    default: return CannotOpenPatch(path);
    }
}

// The whole target in memory once its size matches, or the report that says why not.
std::optional<Outcome> ReadTarget(const std::string& target, std::uint32_t oldSize, support::ByteBlock& image) {
    const support::WholeFileResult read =
        support::ReadWholeFile(target, image, [&](std::uint64_t size) { return size == oldSize; });
    switch (read.error) {
    case support::WholeFileError::None: return std::nullopt;
    case support::WholeFileError::Refused: return SizeMismatch(target, static_cast<std::uint32_t>(read.size), oldSize);
    case support::WholeFileError::OutOfMemory: return OutOfMemory(target);
    default: return CannotOpenTarget(target);
    }
}

std::string FindTarget(const std::string& patchPath, const std::string& targetName) {
    for (const std::string& candidate : TargetCandidates(patchPath, targetName)) {
        if (support::IsExistingFile(candidate)) return candidate;
    }
    return {};
}

// The target has been renamed to `backup`; writes the new version under its name.
Outcome WriteNewVersion(const std::string& target, const std::string& backup, const std::string& extension,
                        const support::ByteBlock& patch, const engine::PatchHeader& header,
                        const support::ByteBlock& old) {
    support::ScopedFile file(support::OpenFileMode(target, support::CreateNewWrite));
    if (!file) {
        os::MoveFile(backup, target);  // the message tells the user what to do if this fails
        return CannotCreate(target, extension);
    }
    FileSink sink(file.get());
    const engine::StreamResult replay =
        engine::ReplayStream(patch.data(), patch.size(), header, old.data(), header.oldSize, sink);
    // The report of success comes only once the new version and its name are on disk.
    bool written = replay.Ok() && sink.Flush() && os::FlushFileBuffers(file.get());
    written = file.Close() && written;
    written = written && os::FlushFolderOf(target);
    if (written) return Complete(target, extension);

    // A partial new version is worse than none: take it away and put the old one back.
    const bool restored = os::DeleteFile(target) && os::MoveFile(backup, target);
    // The old version is back under its name whether or not the folder reaches the
    // disk now, and the report already says the update failed: a failed folder flush
    // has nothing to add to it, so its result is deliberately not used.
    if (restored) static_cast<void>(os::FlushFolderOf(target));
    return WriteFailed(target, extension, restored);
}

}  // namespace

Outcome RunPatcher(const std::string& commandLine) {
    const std::string patchPath = PatchPathFromCommandLine(commandLine);
    if (patchPath.empty()) return NoParameter();
    if (!support::IsExistingFile(patchPath)) return PatchNotFound(patchPath);

    support::ByteBlock patch;
    if (std::optional<Outcome> failure = ReadPatch(patchPath, patch)) return *failure;

    engine::PatchHeader header;
    if (engine::ReadPatchHeader(patch.data(), patch.size(), header) != engine::HeaderError::None) {
        return NotPatchFile();
    }
    // The stored name decides which file is renamed and overwritten; it comes from the
    // patch, so it must not lead anywhere but beside the patch or the current folder.
    if (!IsPlainFileName(header.targetName)) return BadTargetName(patchPath, header.targetName);

    const std::string target = FindTarget(patchPath, header.targetName);
    if (target.empty()) return TargetNotFound();

    support::ByteBlock old;
    if (std::optional<Outcome> failure = ReadTarget(target, header.oldSize, old)) return *failure;
    if (engine::Checksum(old.data(), old.size()) != header.oldChecksum) return ChecksumMismatch(target);

    // Every command must fit the patch and the old file before anything is renamed.
    const engine::StreamResult check =
        engine::CheckStream(patch.data(), patch.size(), header, old.data(), header.oldSize);
    if (!check.Ok()) return DamagedStream(patchPath, engine::StreamErrorText(check));

    std::uint32_t number = 0;
    while (support::IsExistingFile(target + "." + support::HexText(number, 3))) ++number;
    const std::string extension = support::HexText(number, 3);
    const std::string backup = target + "." + extension;
    if (!os::MoveFile(target, backup)) return CannotRename(target, extension);

    return WriteNewVersion(target, backup, extension, patch, header, old);
}

}  // namespace patcher
