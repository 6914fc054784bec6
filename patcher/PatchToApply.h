#pragma once
// The patch a run applies, in either format: what the run asks of it between finding
// the target and putting the new version in place. The run chooses the format by the
// header text. The first format ("Patch1.0") records the old file's size and
// checksum in 32 bits and nothing of the new file; the second ("Patch2.0", compact,
// docs/format-2.md) records 64-bit sizes and digests of both files and of itself, so
// that a damaged patch is refused before its result takes the target's name.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/format/Replay.h"
#include "patcher/Messages.h"
#include "patcher/NewVersion.h"

namespace patcher {

class PatchToApply {
public:
    virtual ~PatchToApply() = default;

    // The name of the file the patch was made for, as stored in it.
    virtual const std::string& TargetName() const = 0;

    // Whether a target of `size` bytes can be the old file, before it is read; the
    // report when it cannot.
    virtual std::optional<Outcome> CheckSize(const std::string& target, std::uint64_t size) const = 0;

    // Everything that can be checked before anything changes: the old file (whole in
    // memory) is the one the patch was made for, and the patch's data fit it. The
    // report when not.
    virtual std::optional<Outcome> Check(const std::string& target, const std::uint8_t* old,
                                         std::size_t size) const = 0;

    // Makes the new version of the checked old file into `sink`.
    virtual ReplayEnd Replay(const std::uint8_t* old, std::size_t size, engine::ByteSink& sink) const = 0;
};

// The patch in `image`, the whole patch file read from `patchPath` (which must outlive
// the result), or the report that refuses it: not a patch file, a header that is
// damaged or made for a newer patcher.
std::optional<Outcome> OpenFirstFormat(const std::string& patchPath, const std::uint8_t* image, std::size_t size,
                                       std::unique_ptr<PatchToApply>& patch);
std::optional<Outcome> OpenCompactFormat(const std::string& patchPath, const std::uint8_t* image, std::size_t size,
                                         std::unique_ptr<PatchToApply>& patch);

}  // namespace patcher
