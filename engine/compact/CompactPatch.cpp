#include "engine/compact/CompactPatch.h"

#include <algorithm>
#include <iterator>

#include "engine/compact/CostModel.h"
#include "engine/compact/Matcher.h"
#include "engine/compact/SectionPacker.h"
#include "engine/compact/SeedIndex.h"
#include "engine/compact/StreamBuilder.h"
#include "engine/compact/WorkPacer.h"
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

// A file's digest in pieces, with progress (`done` bytes of `total` before this file)
// and the cancel query between them: the digests of a 5 GiB pair take about a second.
// False when cancelled.
bool Digest(const std::uint8_t* data, std::size_t size, WorkPacer& pacer, std::uint64_t total, std::uint64_t done,
            Digest128& digest) {
    constexpr std::size_t kPiece = std::size_t{4} << 20;
    FileDigestBuilder builder;
    for (std::size_t at = 0; at < size; at += kPiece) {
        if (!pacer.Show(total, done + at)) return false;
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
    WorkPacer pacer(sink);
    const std::uint64_t both = std::uint64_t{files.oldSize} + files.newSize;
    if (!Digest(files.oldData, files.oldSize, pacer, both, 0, header.oldDigest) ||
        !Digest(files.newData, files.newSize, pacer, both, files.oldSize, header.newDigest)) {
        result.cancelled = true;
        return result;
    }
    sink.ShowProgress(1, 1);

    const CostModel costs = EstimateCosts(files);
    StreamBuilder streams(files, pacer);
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
        Matcher matcher(files, index, costs, pacer);
        std::size_t nextReport = 0;
        for (;;) {
            Segment segment;
            const Matcher::Status status = matcher.Next(segment);
            if (status != Matcher::Status::Cancelled && matcher.Position() >= nextReport) {
                pacer.Show(files.newSize, matcher.Position());
                nextReport = matcher.Position() + kReportEvery;
            }
            if (status == Matcher::Status::Found) streams.Add(segment);
            if (pacer.Cancelled()) {
                result.cancelled = true;
                return result;
            }
            if (status == Matcher::Status::End) break;
        }
        streams.Finish();
        if (pacer.Cancelled()) {
            result.cancelled = true;
            return result;
        }
        sink.ShowProgress(1, 1);
    }

    sink.BeginPhase(Phase::Packing);
    header.sections.assign(kSectionCount, SectionEntry{});
    for (std::size_t k = 0; k < kSectionCount; ++k) header.sections[k].kind = static_cast<SectionKind>(k + 1);
    // The commands are range coded as the search goes; the differences and the
    // literals are packed here.
    std::vector<std::uint8_t> commands;
    commands.swap(streams.Commands());
    header.sections[static_cast<std::size_t>(SectionKind::LiteralRuns) - 1].packedSize = commands.size();
    const SectionKind packings[] = {SectionKind::Differences, SectionKind::Literals};
    std::uint64_t total = 0;
    for (SectionKind kind : packings) total += streams.Stream(kind).size();
    std::uint64_t done = 0;
    std::vector<std::vector<std::uint8_t>> packed(std::size(packings));
    for (std::size_t k = 0; k < std::size(packings); ++k) {
        const SectionKind kind = packings[k];
        std::vector<std::uint8_t>& raw = streams.Stream(kind);
        // An empty stream is left out of the file (even an empty stream costs bytes).
        if (raw.empty()) continue;
        SectionEntry& entry = header.sections[static_cast<std::size_t>(kind) - 1];
        entry.rawSize = raw.size();
        static const std::vector<std::uint8_t> kNone;
        const std::vector<std::uint8_t>& preset = kind == SectionKind::Literals ? streams.LiteralDictionary() : kNone;
        const PackOutcome outcome =
            PackSection(raw, preset, SettingsFor(kind, costs.text, costs.random), LargestDictionary(files.oldSize), entry,
                        packed[k], sink, done, total);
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
    }
    sink.ShowProgress(1, 1);

    const std::vector<std::uint8_t> written = WriteCompactHeader(header);
    std::size_t bodySize = commands.size();
    for (const std::vector<std::uint8_t>& p : packed) bodySize += p.size();
    result.bytes.reserve(written.size() + bodySize);
    result.bytes.assign(written.begin(), written.end());
    result.bytes.insert(result.bytes.end(), commands.begin(), commands.end());
    std::vector<std::uint8_t>().swap(commands);
    for (std::vector<std::uint8_t>& p : packed) {
        result.bytes.insert(result.bytes.end(), p.begin(), p.end());
        std::vector<std::uint8_t>().swap(p);
    }
    SealCompactPatch(result.bytes, written.size());
    return result;
}

}  // namespace engine::compact
