#include "engine/best/BestPatch.h"

#include <vector>

#include "engine/creation/DifferenceSearch.h"
#include "engine/format/PatchFormat.h"
#include "engine/format/PatchHeader.h"
#include "engine/best/BestEncoder.h"
#include "engine/best/CopyChain.h"
#include "engine/best/MatchFinder.h"
#include "engine/best/MatchIndex.h"

namespace engine::best {

namespace {

// Matches are written in batches of this many, each with its own copy chain: the
// batch bounds the memory the matches take, and is long enough that a chain across a
// batch's end is rarely any longer.
constexpr std::size_t kBatch = std::size_t{1} << 16;

// Seed lengths of the two indexes of the old file.
constexpr std::size_t kShortSeed = 8;
constexpr std::size_t kLongSeed = 32;

// Progress and the cancel query at least every this many bytes of the new file.
constexpr std::size_t kReportEvery = std::size_t{1} << 20;

void WriteBatch(BestEncoder& encoder, const std::vector<Match>& batch, std::vector<bool>& onChain,
                std::size_t oldSize) {
    MarkCopyChain(batch, encoder.OldPosition(), onChain);
    // Each match learns the source of the next chain match after it.
    std::vector<std::size_t> limits(batch.size());
    std::size_t limit = oldSize;
    for (std::size_t k = batch.size(); k-- > 0;) {
        limits[k] = limit;
        if (onChain[k]) limit = batch[k].source;
    }
    for (std::size_t k = 0; k < batch.size(); ++k) encoder.CodeMatch(batch[k], onChain[k], limits[k]);
}

}  // namespace

PatchImage MakeBestPatchImage(const FilePair& files, std::string_view newPath, ProgressSink& sink) {
    PatchImage result;
    result.form = StreamForm::Typed;
    result.image = std::make_unique<support::ZMemoryStream>();
    // Room asked for ahead is only touched as far as it is written; it spares copies
    // of a large image while it grows.
    result.image->Reserve(std::uint64_t{files.newSize} + (64u << 10));
    WritePatchHeader(*result.image, StreamForm::Typed, TargetName(newPath), static_cast<std::uint32_t>(files.oldSize),
                     Checksum(files.oldData, files.oldSize));

    // Without memory for an index the search still finds what lies near the expected
    // old position; the patch is larger, but whole. Up to 64 MiB of old file the two
    // tables take at most about 3.5 bytes per byte of it and 32 MiB more; above, 2.4
    // bytes per byte: filling the tables costs most of the run on large files (on a
    // 200 MB pair the larger tables took 7.7 s of CPU, these 4.7 s, for the same patch).
    MatchIndex shortSeeds(kShortSeed);
    MatchIndex longSeeds(kLongSeed);
    const bool large = files.oldSize > (std::size_t{64} << 20);
    const std::size_t shortBudget = (large ? files.oldSize * 2 : files.oldSize * 11 / 4) + (16u << 20);
    const std::size_t longBudget = (large ? files.oldSize * 2 / 5 : files.oldSize * 3 / 4) + (16u << 20);
    if (shortSeeds.Build(files.oldData, files.oldSize, shortBudget, sink) == MatchIndex::Outcome::Cancelled ||
        longSeeds.Build(files.oldData, files.oldSize, longBudget, sink) == MatchIndex::Outcome::Cancelled) {
        result.cancelled = true;
        return result;
    }
    sink.ShowProgress(1, 1);

    MatchFinder finder(files, shortSeeds, longSeeds);
    BestEncoder encoder(files, *result.image);
    std::vector<Match> batch;
    std::vector<bool> onChain;
    batch.reserve(kBatch);
    const std::uint64_t total = files.newSize > 1 ? files.newSize - 1 : 1;
    std::size_t nextReport = 0;
    for (;;) {
        Match match;
        const MatchFinder::Status status = finder.Next(match);
        if (finder.Position() >= nextReport) {
            sink.ShowProgress(total, finder.Position());
            if (sink.Cancelled()) {
                result.cancelled = true;
                return result;
            }
            nextReport = finder.Position() + kReportEvery;
        }
        if (status == MatchFinder::Status::Found) batch.push_back(match);
        if (batch.size() == kBatch || (status == MatchFinder::Status::End && !batch.empty())) {
            WriteBatch(encoder, batch, onChain, files.oldSize);
            batch.clear();
        }
        if (status == MatchFinder::Status::End) break;
    }
    encoder.Finish();
    sink.ShowProgress(1, 1);
    return result;
}

}  // namespace engine::best
