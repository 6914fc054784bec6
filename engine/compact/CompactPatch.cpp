#include "engine/compact/CompactPatch.h"

#include <algorithm>

#include "engine/compact/CostModel.h"
#include "engine/compact/Matcher.h"
#include "engine/compact/SectionPacker.h"
#include "engine/compact/SeedIndex.h"
#include "engine/compact/StreamBuilder.h"
#include "engine/creation/DifferenceSearch.h"
#include "engine/format/CompactHeader.h"
#include "engine/format/Digest.h"

namespace engine::compact {

namespace {

// Progress and the cancel query at least every this many bytes of the new file.
constexpr std::size_t kReportEvery = std::size_t{256} << 10;

// The index's memory: about 2 bytes per byte of old file up to 1 GiB (every
// position indexed up to about 64 MiB, every second or fourth one above); beyond,
// half a byte per byte (every sixteenth position or so), which keeps the whole run
// within old + new + 1.5 x old.
std::size_t IndexBudget(std::size_t oldSize) {
    constexpr std::size_t kGiB = std::size_t{1} << 30;
    return oldSize <= kGiB ? oldSize * 2 + (16u << 20) : oldSize / 2;
}

// A file's digest in pieces, with the cancel query between them (a 5 GiB file takes
// a quarter of a second). False when cancelled.
bool Digest(const std::uint8_t* data, std::size_t size, ProgressSink& sink, Digest128& digest) {
    constexpr std::size_t kPiece = std::size_t{64} << 20;
    FileDigestBuilder builder;
    for (std::size_t at = 0; at < size; at += kPiece) {
        if (sink.Cancelled()) return false;
        builder.Add(data + at, std::min(kPiece, size - at));
    }
    digest = builder.Finish();
    return true;
}

}  // namespace

CompactPatch MakeCompactPatch(const FilePair& files, std::string_view newPath, ProgressSink& sink) {
    CompactPatch result;
    CompactHeader header;
    header.targetName = TargetName(newPath);
    header.oldSize = files.oldSize;
    header.newSize = files.newSize;
    sink.BeginPhase(Phase::Digests);
    if (!Digest(files.oldData, files.oldSize, sink, header.oldDigest) ||
        !Digest(files.newData, files.newSize, sink, header.newDigest)) {
        result.cancelled = true;
        return result;
    }

    const CostModel costs = EstimateCosts(files);
    StreamBuilder streams(files);
    {
        sink.BeginPhase(Phase::SeedIndex);
        SeedIndex index;
        const SeedIndex::Outcome built = index.Build(files.oldData, files.oldSize, IndexBudget(files.oldSize), 1, sink);
        if (built == SeedIndex::Outcome::Cancelled) {
            result.cancelled = true;
            return result;
        }
        sink.ShowProgress(1, 1);
        sink.BeginPhase(Phase::Search);
        Matcher matcher(files, index, costs);
        std::size_t nextReport = 0;
        for (;;) {
            Segment segment;
            const Matcher::Status status = matcher.Next(segment);
            if (matcher.Position() >= nextReport) {
                sink.ShowProgress(files.newSize, matcher.Position());
                if (sink.Cancelled()) {
                    result.cancelled = true;
                    return result;
                }
                nextReport = matcher.Position() + kReportEvery;
            }
            if (status == Matcher::Status::Found) streams.Add(segment);
            if (status == Matcher::Status::End) break;
        }
        streams.Finish();
        sink.ShowProgress(1, 1);
    }

    sink.BeginPhase(Phase::Packing);
    std::uint64_t total = 0;
    for (std::size_t k = 1; k <= kSectionCount; ++k) total += streams.Stream(static_cast<SectionKind>(k)).size();
    std::uint64_t done = 0;
    std::vector<std::vector<std::uint8_t>> packed(kSectionCount);
    for (std::size_t k = 1; k <= kSectionCount; ++k) {
        const auto kind = static_cast<SectionKind>(k);
        std::vector<std::uint8_t>& raw = streams.Stream(kind);
        SectionEntry entry;
        entry.kind = kind;
        static const std::vector<std::uint8_t> kNone;
        const std::vector<std::uint8_t>& preset = kind == SectionKind::Literals ? streams.LiteralDictionary() : kNone;
        const PackOutcome outcome =
            PackSection(raw, preset, SettingsFor(kind, costs.text, costs.random), LargestDictionary(files.oldSize), entry,
                        packed[k - 1], sink, done, total);
        if (outcome == PackOutcome::Cancelled) {
            result.cancelled = true;
            return result;
        }
        if (outcome == PackOutcome::Failed) {
            result.noMemory = true;
            return result;
        }
        done += raw.size();
        std::vector<std::uint8_t>().swap(raw);
        header.sections.push_back(entry);
    }
    sink.ShowProgress(1, 1);

    result.bytes = WriteCompactHeader(header);
    for (const std::vector<std::uint8_t>& p : packed) result.bytes.insert(result.bytes.end(), p.begin(), p.end());
    return result;
}

}  // namespace engine::compact
