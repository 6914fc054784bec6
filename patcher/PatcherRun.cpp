#include "patcher/PatcherRun.h"

#include <optional>

#include "engine/format/PatchHeader.h"
#include "engine/format/Replay.h"
#include "patcher/CommandLine.h"
#include "patcher/NewVersion.h"
#include "patcher/TargetSearch.h"
#include "platform/files/FileKind.h"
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
    case support::WholeFileError::NotRegular: return NotRegularFile(CannotOpenPatch(path));
    // A short read (the file shrank, or the disk failed) is as bad as no read at all.
    default: return WithReason(CannotOpenPatch(path), read.code);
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
    case support::WholeFileError::NotRegular: return NotRegularFile(CannotOpenTarget(target));
    default: return WithReason(CannotOpenTarget(target), read.code);
    }
}

std::string FindTarget(const std::string& patchPath, const std::string& targetName) {
    for (const std::string& candidate : TargetCandidates(patchPath, targetName)) {
        if (support::IsExistingFile(candidate)) return candidate;
    }
    return {};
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
    // A link would be replaced by the new version while the file it points to, maybe
    // outside the patch's folder, stayed old: only the file itself is patched.
    if (os::IsSymbolicLink(target)) return SymbolicLink(CannotOpenTarget(target));

    support::ByteBlock old;
    if (std::optional<Outcome> failure = ReadTarget(target, header.oldSize, old)) return *failure;
    if (engine::Checksum(old.data(), old.size()) != header.oldChecksum) return ChecksumMismatch(target);

    // Every command must fit the patch and the old file before anything is renamed.
    const engine::StreamResult check =
        engine::CheckStream(patch.data(), patch.size(), header, old.data(), header.oldSize);
    if (!check.Ok()) return DamagedStream(patchPath, engine::StreamErrorText(check));

    // Any entry takes a backup number, be it a folder, a pipe or a link to nowhere:
    // the backup is only ever made under a free name.
    std::uint32_t number = 0;
    const auto taken = [&](std::uint32_t n) {
        return os::GetFileKind(target + "." + support::HexText(n, 3), os::Links::DoNotFollow) != os::FileKind::Missing;
    };
    while (taken(number)) ++number;
    return PutNewVersion(target, support::HexText(number, 3), patch, header, old);
}

}  // namespace patcher
