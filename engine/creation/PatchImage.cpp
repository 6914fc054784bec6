#include "engine/creation/PatchImage.h"

#include <algorithm>
#include <optional>

#include "engine/format/PatchFormat.h"

namespace engine {

namespace {

// Room asked for ahead, so that a large image is not copied while it grows: growing a
// block copies it into a new one, and for a moment both are resident. Room that is not
// written is never touched and costs no memory.
std::uint64_t ExpectedRoom(std::uint64_t newSize) { return newSize + newSize / 8 + (64u << 10); }

// The stretch of the old file summed or indexed between two progress calls: 8 MiB
// take about 6 ms to sum and 20 ms to index, so a window stays responsive.
constexpr std::size_t kPiece = std::size_t{8} << 20;

// The old file's checksum, in pieces with progress; nullopt when the sink cancels.
std::optional<std::uint32_t> OldChecksum(const FilePair& files, ProgressSink& sink) {
    sink.BeginPhase(Phase::Checksum);
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < files.oldSize;) {
        const std::size_t piece = std::min(kPiece, files.oldSize - at);
        sum = ContinueChecksum(sum, files.oldData + at, piece);
        at += piece;
        sink.ShowProgress(files.oldSize, at);
        if (sink.Cancelled()) return std::nullopt;
    }
    return sum;
}

// The fingerprint index of the old file, in pieces with progress; false when the sink
// cancels. The words are the same as BuildFingerprintIndex adds.
bool BuildIndex(FingerprintIndex& index, const FilePair& files, ProgressSink& sink) {
    sink.BeginPhase(Phase::Index);
    if (files.oldSize < 4) return true;
    const std::size_t words = files.oldSize - 3;
    for (std::size_t at = 0; at < words;) {
        const std::size_t end = std::min(words, at + kPiece);
        for (; at < end; ++at) index.Add(WordAt(files.oldData + at));
        sink.ShowProgress(words, at);
        if (sink.Cancelled()) return false;
    }
    return true;
}

}  // namespace

PatchImage MakePatchImage(const FilePair& files, std::string_view newPath, bool slow, const FingerprintIndex* index,
                          ProgressSink& sink, const ScanKernels& kernels) {
    PatchImage result;
    result.image = std::make_unique<support::ZMemoryStream>();
    std::unique_ptr<FingerprintIndex> ownIndex;
    if (slow && index == nullptr) {
        ownIndex = std::make_unique<FingerprintIndex>();
        if (!BuildIndex(*ownIndex, files, sink)) {
            result.cancelled = true;
            return result;
        }
        index = ownIndex.get();
    }
    const std::optional<std::uint32_t> checksum = OldChecksum(files, sink);
    if (!checksum) {
        result.cancelled = true;
        return result;
    }
    const std::string name = TargetName(newPath);
    SearchInputs inputs;
    inputs.files = files;
    inputs.targetName = name;
    inputs.oldChecksum = *checksum;
    inputs.slow = slow;
    inputs.index = index;

    result.image->Reserve(ExpectedRoom(files.newSize));
    sink.BeginPhase(Phase::FirstPass);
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
    sink.BeginPhase(Phase::SecondPass);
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
