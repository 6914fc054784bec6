// A compact patch: its header and the checksums of its sections are checked when it
// is opened, the old file's size and digest before anything changes, and the new
// file's size and digest at the end of the replay, which writes into the temporary
// file: a result that does not match never takes the target's name.
#include "engine/format/CompactHeader.h"
#include "engine/format/CompactReplay.h"
#include "engine/format/Digest.h"
#include "patcher/PatchToApply.h"

namespace patcher {

namespace {

// What is wrong with a patch whose header the reader refuses, as the report says it
// after "is damaged: ".
const char* HeaderFault(engine::CompactError error) {
    using engine::CompactError;
    switch (error) {
        case CompactError::HeaderTruncated: return "it was cut short (it ends inside its header)";
        case CompactError::HeaderDamaged: return "its header does not match its checksum";
        case CompactError::UnknownStream: return "its header names an unknown stream";
        case CompactError::BadCoder: return "a stream asks for a dictionary larger than 64 MiB";
        case CompactError::BadSizes: return "its sizes do not fit together";
        case CompactError::Truncated: return "it was cut short (it ends before its packed data do)";
        case CompactError::TrailingBytes: return "it has bytes after its packed data";
        case CompactError::BodyDamaged: return "its packed data do not match their checksum";
        case CompactError::Damaged: return "it does not match its checksum";
        default: return "its header is not valid";
    }
}

// Why a newer patcher is needed, for the errors that say so; null for the others.
const char* NewerPatcherReason(engine::CompactError error) {
    using engine::CompactError;
    switch (error) {
        case CompactError::UnknownVersion: return "it was made in a later version of the compact format";
        case CompactError::UnknownFlags: return "it uses features that this Patcher does not know";
        case CompactError::UnknownCodec: return "it is compressed with a method that this Patcher does not know";
        default: return nullptr;
    }
}

class CompactFormatPatch final : public PatchToApply {
public:
    CompactFormatPatch(const std::string& patchPath, const std::uint8_t* image, engine::CompactHeader header)
        : patchPath_(patchPath), image_(image), header_(std::move(header)) {}

    const std::string& TargetName() const override { return header_.targetName; }

    // A target of the new file's size is read too: the new file's digest tells one
    // that was patched before from any other file.
    std::optional<Outcome> CheckSize(const std::string& target, std::uint64_t size) const override {
        if (size == header_.oldSize || size == header_.newSize) return std::nullopt;
        return SizeMismatch(target, size, header_.oldSize);
    }

    std::optional<Outcome> Check(const std::string& target, const std::uint8_t* old, std::size_t size) const override {
        if (engine::OldFileMatches(header_, old, size)) return std::nullopt;
        if (size == header_.newSize && engine::FileDigest(old, size) == header_.newDigest) {
            return AlreadyPatched(target);
        }
        if (size != header_.oldSize) return SizeMismatch(target, size, header_.oldSize);
        return ChecksumMismatch(target);
    }

    ReplayEnd Replay(const std::uint8_t* old, std::size_t size, engine::ByteSink& sink) const override {
        const engine::CompactReplayResult result = engine::ReplayCompact(image_, header_, old, size, sink);
        switch (result.error) {
            case engine::CompactReplayError::None: return {true, std::nullopt};
            case engine::CompactReplayError::SinkFailed: return {false, std::nullopt};
            case engine::CompactReplayError::SectionDamaged:
                return {false, DamagedStream(patchPath_, std::string("its section of ") +
                                                             engine::SectionName(result.section) +
                                                             " does not unpack as it should")};
            case engine::CompactReplayError::BadCommand:
                return {false, DamagedStream(patchPath_, "it takes bytes from outside the old file or makes more "
                                                         "than the new version")};
            case engine::CompactReplayError::ResultMismatch: break;
        }
        return {false, DamagedStream(patchPath_, "the file it makes does not match the new version it was made for")};
    }

private:
    const std::string& patchPath_;
    const std::uint8_t* image_;
    engine::CompactHeader header_;
};

}  // namespace

std::optional<Outcome> OpenCompactFormat(const std::string& patchPath, const std::uint8_t* image, std::size_t size,
                                         std::unique_ptr<PatchToApply>& patch) {
    engine::CompactHeader header;
    const engine::CompactError error = engine::ReadCompactHeader(image, size, header);
    if (error == engine::CompactError::NotCompact) return NotPatchFile();
    if (const char* reason = NewerPatcherReason(error)) return NeedsNewerPatcher(patchPath, reason);
    if (error != engine::CompactError::None) return DamagedStream(patchPath, HeaderFault(error));
    patch = std::make_unique<CompactFormatPatch>(patchPath, image, std::move(header));
    return std::nullopt;
}

}  // namespace patcher
