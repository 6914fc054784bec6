#include "engine/compact/StreamBuilder.h"

#include "engine/creation/RunLength.h"

namespace engine::compact {

StreamBuilder::StreamBuilder(const FilePair& files) : f_(files) {}

void StreamBuilder::Number(SectionKind kind, std::uint64_t value) {
    std::vector<std::uint8_t>& s = Stream(kind);
    while (value >= 0x80) {
        s.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    s.push_back(static_cast<std::uint8_t>(value));
}

void StreamBuilder::Add(const Segment& segment) {
    if (pending_.length != 0 && pending_.newStart + pending_.length == segment.newStart &&
        pending_.oldStart + pending_.length == segment.oldStart) {
        pending_.length += segment.length;
        return;
    }
    Flush();
    pending_ = segment;
}

void StreamBuilder::Flush() {
    if (pending_.length == 0) return;
    const Segment& s = pending_;
    Number(SectionKind::LiteralRuns, s.newStart - newEnd_);
    std::vector<std::uint8_t>& literals = Stream(SectionKind::Literals);
    literals.insert(literals.end(), f_.newData + newEnd_, f_.newData + s.newStart);

    const bool exact = RunLength(f_.oldData + s.oldStart, f_.newData + s.newStart, s.length) == s.length;
    Number(SectionKind::SegmentLengths, std::uint64_t{s.length} * 2 + (exact ? 0 : 1));
    // Zigzag: small moves either way stay small numbers.
    const std::int64_t move = static_cast<std::int64_t>(s.oldStart) - static_cast<std::int64_t>(oldEnd_);
    Number(SectionKind::SegmentSources, (static_cast<std::uint64_t>(move) << 1) ^ static_cast<std::uint64_t>(move >> 63));
    if (!exact) {
        std::vector<std::uint8_t>& diffs = Stream(SectionKind::Differences);
        const std::size_t at = diffs.size();
        diffs.resize(at + s.length);
        for (std::size_t k = 0; k < s.length; ++k) {
            diffs[at + k] = static_cast<std::uint8_t>(f_.newData[s.newStart + k] - f_.oldData[s.oldStart + k]);
        }
    }
    newEnd_ = s.newStart + s.length;
    oldEnd_ = s.oldStart + s.length;
    pending_ = Segment{};
}

void StreamBuilder::Finish() {
    Flush();
    Number(SectionKind::LiteralRuns, f_.newSize - newEnd_);
    std::vector<std::uint8_t>& literals = Stream(SectionKind::Literals);
    literals.insert(literals.end(), f_.newData + newEnd_, f_.newData + f_.newSize);
    newEnd_ = f_.newSize;
}

}  // namespace engine::compact
