#include "engine/creation/PatchImage.h"

#include <algorithm>

#include "engine/format/PatchFormat.h"

namespace engine {

namespace {

// Room asked for ahead, so that a large image is not copied while it grows: growing a
// block copies it into a new one, and for a moment both are resident. Room that is not
// written is never touched and costs no memory.
std::uint64_t ExpectedRoom(std::uint64_t newSize) { return newSize + newSize / 8 + (64u << 10); }

}  // namespace

PatchImage MakePatchImage(const FilePair& files, std::string_view newPath, bool slow, const FingerprintIndex* index,
                          ProgressSink& sink, const ScanKernels& kernels) {
    std::unique_ptr<FingerprintIndex> ownIndex;
    if (slow && index == nullptr) {
        ownIndex = std::make_unique<FingerprintIndex>();
        BuildFingerprintIndex(*ownIndex, files.oldData, files.oldSize);
        index = ownIndex.get();
    }
    const std::string name = TargetName(newPath);
    SearchInputs inputs;
    inputs.files = files;
    inputs.targetName = name;
    inputs.oldChecksum = Checksum(files.oldData, files.oldSize);
    inputs.slow = slow;
    inputs.index = index;

    PatchImage result;
    result.image = std::make_unique<support::ZMemoryStream>();
    result.image->Reserve(ExpectedRoom(files.newSize));
    const PassResult typed = SearchDifferences(inputs, StreamForm::Typed, *result.image, sink, kernels);
    if (typed.outcome == PassOutcome::Cancelled) {
        result.cancelled = true;
        return result;
    }
    if (files.oldSize != files.newSize && typed.usedOneWayCommand) return result;

    // The alternating image can only be chosen while it is no larger than the typed
    // one, so its pass stops as soon as it is certain to be larger.
    const std::uint32_t typedSize = result.image->Size();
    auto alternating = std::make_unique<support::ZMemoryStream>();
    alternating->Reserve(std::min<std::uint64_t>(ExpectedRoom(files.newSize), std::uint64_t{typedSize} + (64u << 10)));
    const PassResult second =
        SearchDifferences(inputs, StreamForm::Alternating, *alternating, sink, kernels, typedSize);
    if (second.outcome == PassOutcome::Cancelled) {
        // The image of a cancelled run is not a usable patch either way.
        result.cancelled = true;
        return result;
    }
    if (second.outcome == PassOutcome::Complete && alternating->Size() <= typedSize) {
        result.image = std::move(alternating);
        result.form = StreamForm::Alternating;
    }
    return result;
}

}  // namespace engine
