#pragma once
// The raw streams of a compact patch's sections, built from the segments of the
// search in new-file order. What each stream holds is described with the reader
// (engine/format/CompactReplay.cpp).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/compact/Matcher.h"
#include "engine/compact/WorkPacer.h"
#include "engine/creation/FilePair.h"
#include "engine/format/CommandCoder.h"
#include "engine/format/CompactHeader.h"
#include "engine/format/LiteralContext.h"

namespace engine::compact {

class StreamBuilder {
public:
    // Writing a long segment tells `pacer`; once it says stop, the streams are
    // incomplete and go unused.
    StreamBuilder(const FilePair& files, WorkPacer& pacer);

    // Adds the literal bytes since the previous segment and the segment itself. A
    // segment that continues the previous one in both files joins it.
    void Add(const Segment& segment);

    // Adds the literal bytes after the last segment; nothing may be added after it.
    void Finish();

    // The differences and the literals, raw.
    std::vector<std::uint8_t>& Stream(SectionKind kind) { return streams_[static_cast<std::size_t>(kind) - 1]; }

    // The commands, range coded (complete after Finish).
    std::vector<std::uint8_t>& Commands() { return commands_; }

    // The dictionary the literals are packed against.
    const std::vector<std::uint8_t>& LiteralDictionary() const { return context_.Bytes(); }

private:
    void Flush();
    void Write(const Segment& segment, bool differences);
    void Difference(std::uint8_t value);
    void Literals(std::size_t to);
    void Number(SectionKind kind, std::uint64_t value);

    const FilePair& f_;
    WorkPacer& pacer_;
    std::array<std::vector<std::uint8_t>, kSectionCount> streams_;
    std::vector<std::uint8_t> commands_;
    CommandEncoder encoder_{commands_};
    Segment pending_;          // the segment not written yet (length 0: none)
    std::size_t newEnd_ = 0;   // where the written segments end in the new file
    std::size_t oldEnd_ = 0;   // where the last written segment ends in the old file
    std::uint64_t zeros_ = 0;  // zero differences not written yet
    LiteralContext context_;
};

}  // namespace engine::compact
