#include "engine/compact/StreamBuilder.h"

#include "engine/creation/RunLength.h"

namespace engine::compact {

namespace {

// (libcrypto: 32 bytes gave 209,099 bytes of patch, 256 gave 186,353, no split at all
// 187,800; the tar of headers 57,898, 57,755 and 57,421, but with the differences of
// every long equal stretch to pack.)
constexpr std::size_t kLongestZeroRun = 256;

// A long segment is written in pieces of this many bytes, with the pacer between them.
constexpr std::size_t kPiece = std::size_t{1} << 20;

}  // namespace

StreamBuilder::StreamBuilder(const FilePair& files, WorkPacer& pacer)
    : f_(files), pacer_(pacer), context_(files.oldData, files.oldSize) {}

void StreamBuilder::Literals(std::size_t to) {
    encoder_.Run(to - newEnd_);
    if (to == newEnd_) return;
    context_.AddRun(oldEnd_, to - newEnd_);
    std::vector<std::uint8_t>& literals = Stream(SectionKind::Literals);
    literals.insert(literals.end(), f_.newData + newEnd_, f_.newData + to);
}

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
    const Segment s = pending_;
    pending_ = Segment{};
    // A long stretch that the old file has as it is goes out as a segment without
    // differences: its zero difference bytes would cost more to pack (in time above
    // all) than the segment's own numbers.
    std::size_t k = 0;
    std::size_t partStart = 0;
    std::size_t paced = 0;
    while (k < s.length) {
        if (k - paced >= kPiece) {
            if (!pacer_.Did(k - paced)) return;
            paced = k;
        }
        const std::size_t same = RunLength(f_.oldData + s.oldStart + k, f_.newData + s.newStart + k, s.length - k);
        if (same >= kLongestZeroRun || (k == 0 && same == s.length)) {
            if (k > partStart) Write({s.newStart + partStart, s.oldStart + partStart, k - partStart}, true);
            Write({s.newStart + k, s.oldStart + k, same}, false);
            k += same;
            partStart = k;
        } else {
            k += same + 1;  // past the byte that differs
        }
    }
    if (s.length > partStart) Write({s.newStart + partStart, s.oldStart + partStart, s.length - partStart}, true);
}

void StreamBuilder::Write(const Segment& s, bool differences) {
    Literals(s.newStart);
    const bool backwards = s.oldStart < oldEnd_;
    encoder_.Segment({s.length, differences, backwards ? oldEnd_ - s.oldStart : s.oldStart - oldEnd_, backwards});
    if (differences) {
        for (std::size_t k = 0; k < s.length; ++k) {
            const auto d = static_cast<std::uint8_t>(f_.newData[s.newStart + k] - f_.oldData[s.oldStart + k]);
            if (d == 0) {
                ++zeros_;
            } else {
                Difference(d);
            }
            if ((k + 1) % kPiece == 0 && !pacer_.Did(kPiece)) break;
        }
    }
    newEnd_ = s.newStart + s.length;
    oldEnd_ = s.oldStart + s.length;
}

void StreamBuilder::Difference(std::uint8_t value) {
    // The zero bytes before it, in one byte below 255, else 255 and the rest as a number.
    std::vector<std::uint8_t>& diffs = Stream(SectionKind::Differences);
    if (zeros_ < 255) {
        diffs.push_back(static_cast<std::uint8_t>(zeros_));
    } else {
        diffs.push_back(255);
        Number(SectionKind::Differences, zeros_ - 255);
    }
    diffs.push_back(value);
    zeros_ = 0;
}

void StreamBuilder::Finish() {
    Flush();
    // Zero differences at the very end: the last of them goes out as a value.
    if (zeros_ != 0) {
        --zeros_;
        Difference(0);
    }
    Literals(f_.newSize);
    newEnd_ = f_.newSize;
    encoder_.Finish();
}

}  // namespace engine::compact
