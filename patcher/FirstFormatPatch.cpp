// A patch of the first format: its commands are checked against the patch and the
// old file as a whole before anything changes, then replayed. Its sizes are 32-bit.
#include "engine/format/PatchFormat.h"
#include "engine/format/PatchHeader.h"
#include "patcher/PatchToApply.h"

namespace patcher {

namespace {

class FirstFormatPatch final : public PatchToApply {
public:
    FirstFormatPatch(const std::string& patchPath, const std::uint8_t* image, std::size_t size,
                     const engine::PatchHeader& header)
        : patchPath_(patchPath), image_(image), size_(size), header_(header) {}

    const std::string& TargetName() const override { return header_.targetName; }

    std::optional<Outcome> CheckSize(const std::string& target, std::uint64_t size) const override {
        if (size == header_.oldSize) return std::nullopt;
        return SizeMismatch(target, static_cast<std::uint32_t>(size), header_.oldSize);
    }

    std::optional<Outcome> Check(const std::string& target, const std::uint8_t* old, std::size_t size) const override {
        if (engine::Checksum(old, size) != header_.oldChecksum) return ChecksumMismatch(target);
        // Every command must fit the patch and the old file before anything is renamed.
        const engine::StreamResult check = engine::CheckStream(image_, size_, header_, old, header_.oldSize);
        if (!check.Ok()) return DamagedStream(patchPath_, engine::StreamErrorText(check));
        return std::nullopt;
    }

    ReplayEnd Replay(const std::uint8_t* old, std::size_t, engine::ByteSink& sink) const override {
        return {engine::ReplayStream(image_, size_, header_, old, header_.oldSize, sink).Ok(), std::nullopt};
    }

private:
    const std::string& patchPath_;
    const std::uint8_t* image_;
    std::size_t size_;
    engine::PatchHeader header_;
};

}  // namespace

std::optional<Outcome> OpenFirstFormat(const std::string& patchPath, const std::uint8_t* image, std::size_t size,
                                       std::unique_ptr<PatchToApply>& patch) {
    engine::PatchHeader header;
    if (engine::ReadPatchHeader(image, size, header) != engine::HeaderError::None) return NotPatchFile();
    patch = std::make_unique<FirstFormatPatch>(patchPath, image, size, header);
    return std::nullopt;
}

}  // namespace patcher
