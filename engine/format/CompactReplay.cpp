#include "engine/format/CompactReplay.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/format/Digest.h"
#include "engine/format/LiteralContext.h"
#include "engine/format/SectionDecoder.h"

// The body of a compact patch (the layout of the header is in CompactHeader.h, the
// whole format in docs/format-2.md). Five sections, each a stream of its own:
//   literal runs     numbers: literal bytes before each segment, and after the last
//   segment lengths  numbers: length * 2, + 1 when the segment carries differences
//   segment sources  numbers: zigzag of (segment's old start - previous segment's old end)
//   differences      the difference bytes of all segments that carry them, one after
//                    the other, as pairs: the number of zero bytes (one byte below 255,
//                    else 255 and a number to add), then one byte
//   literals         the literal bytes, packed against a dictionary of pieces of the
//                    old file around each literal run (LiteralContext.h)
// Numbers are 7-bit groups, least significant first. The new file is, in turn: a
// literal run, and unless the new size is reached, a segment; and so on. A segment
// copies old bytes, each plus its difference byte (modulo 256) where it carries them.

namespace engine {

namespace {

// The new file goes to the sink in pieces of this size.
constexpr std::size_t kOutputChunk = std::size_t{256} << 10;

class CompactWalk {
public:
    CompactWalk(const std::uint8_t* patch, const CompactHeader& header, const std::uint8_t* old, std::size_t oldSize,
                ByteSink& sink)
        : patch_(patch), header_(header), old_(old), oldSize_(oldSize), sink_(sink),
          output_(new std::uint8_t[kOutputChunk]), context_(old, oldSize) {
        for (std::size_t k = 0; k < kSectionCount; ++k) {
            const SectionEntry& entry = header.sections[k];
            if (entry.kind == SectionKind::Literals) {
                // Its dictionary comes from the other sections: made by BuildContext.
                continue;
            }
            sections_[k] = std::make_unique<SectionDecoder>(patch + entry.packedAt, entry);
        }
    }

    // The literals' dictionary: a first walk over the segments, with decoders of its
    // own, only for where each literal run begins in the old file. A patch damaged
    // there is refused by the replay that follows.
    void BuildContext() {
        auto decoder = [this](SectionKind kind) {
            const SectionEntry& entry = header_.sections[static_cast<std::size_t>(kind) - 1];
            return std::make_unique<SectionDecoder>(patch_ + entry.packedAt, entry);
        };
        const auto runs = decoder(SectionKind::LiteralRuns);
        const auto lengths = decoder(SectionKind::SegmentLengths);
        const auto sources = decoder(SectionKind::SegmentSources);
        std::uint64_t made = 0;
        std::uint64_t oldEnd = 0;
        for (;;) {
            std::uint64_t run = 0;
            if (!runs->ReadNumber(run) || run > header_.newSize - made) break;
            context_.AddRun(oldEnd, run);
            made += run;
            if (made == header_.newSize) break;
            std::uint64_t lengthCode = 0;
            std::uint64_t sourceCode = 0;
            if (!lengths->ReadNumber(lengthCode) || !sources->ReadNumber(sourceCode)) break;
            const std::uint64_t length = lengthCode >> 1;
            const std::uint64_t magnitude = (sourceCode >> 1) + (sourceCode & 1);
            const bool backwards = (sourceCode & 1) != 0;
            if (backwards ? magnitude > oldEnd : magnitude > oldSize_ - oldEnd) break;
            const std::uint64_t from = backwards ? oldEnd - magnitude : oldEnd + magnitude;
            if (length == 0 || length > header_.newSize - made || length > oldSize_ - from) break;
            made += length;
            oldEnd = from + length;
        }
        const std::size_t k = static_cast<std::size_t>(SectionKind::Literals) - 1;
        const SectionEntry& entry = header_.sections[k];
        sections_[k] = std::make_unique<SectionDecoder>(patch_ + entry.packedAt, entry, context_.Bytes().data(),
                                                        context_.Bytes().size());
    }

    CompactReplayResult Run() {
        BuildContext();
        const std::uint64_t newSize = header_.newSize;
        std::uint64_t made = 0;
        std::uint64_t oldEnd = 0;  // where the previous segment ended in the old file
        for (;;) {
            std::uint64_t run = 0;
            if (!Number(SectionKind::LiteralRuns, run)) return result_;
            if (run > newSize - made) return Fail(CompactReplayError::BadCommand);
            if (!Literals(run)) return result_;
            made += run;
            if (made == newSize) break;

            std::uint64_t lengthCode = 0;
            std::uint64_t sourceCode = 0;
            if (!Number(SectionKind::SegmentLengths, lengthCode) || !Number(SectionKind::SegmentSources, sourceCode)) {
                return result_;
            }
            const std::uint64_t length = lengthCode >> 1;
            const bool differences = (lengthCode & 1) != 0;
            // Zigzag: 0, -1, 1, -2, ... as 0, 1, 2, 3, ...
            const std::uint64_t magnitude = (sourceCode >> 1) + (sourceCode & 1);
            const bool backwards = (sourceCode & 1) != 0;
            if (backwards ? magnitude > oldEnd : magnitude > oldSize_ - oldEnd) {
                return Fail(CompactReplayError::BadCommand);
            }
            const std::uint64_t from = backwards ? oldEnd - magnitude : oldEnd + magnitude;
            if (length == 0 || length > newSize - made || length > oldSize_ - from) {
                return Fail(CompactReplayError::BadCommand);
            }
            if (!Segment(from, length, differences)) return result_;
            made += length;
            oldEnd = from + length;
        }
        if (!Flush()) return result_;
        if (zeros_ != 0 || hasValue_) return Damaged(SectionKind::Differences);
        for (std::size_t k = 0; k < kSectionCount; ++k) {
            if (!sections_[k]->AtEnd()) return Damaged(static_cast<SectionKind>(k + 1));
        }
        if (digest_.Finish() != header_.newDigest) return Fail(CompactReplayError::ResultMismatch);
        return result_;
    }

private:
    SectionDecoder& Section(SectionKind kind) { return *sections_[static_cast<std::size_t>(kind) - 1]; }

    bool Number(SectionKind kind, std::uint64_t& value) {
        if (Section(kind).ReadNumber(value)) return true;
        Damaged(kind);
        return false;
    }

    bool Literals(std::uint64_t count) {
        SectionDecoder& literals = Section(SectionKind::Literals);
        while (count > 0) {
            const std::uint8_t* data = nullptr;
            const std::size_t n = literals.Take(static_cast<std::size_t>(std::min<std::uint64_t>(count, kOutputChunk)), data);
            if (n == 0) {
                Damaged(SectionKind::Literals);
                return false;
            }
            if (!Emit(data, n)) return false;
            count -= n;
        }
        return true;
    }

    bool Segment(std::uint64_t from, std::uint64_t length, bool differences) {
        const std::uint8_t* source = old_ + from;
        if (!differences) return Emit(source, static_cast<std::size_t>(length));
        while (length > 0) {
            if (zeros_ == 0 && !hasValue_ && !NextPair()) return false;
            if (zeros_ > 0) {
                // Old bytes as they are.
                const std::uint64_t n = std::min(zeros_, length);
                if (!Emit(source, static_cast<std::size_t>(n))) return false;
                zeros_ -= n;
                source += n;
                length -= n;
                continue;
            }
            const auto byte = static_cast<std::uint8_t>(*source + value_);
            if (!Emit(&byte, 1)) return false;
            hasValue_ = false;
            ++source;
            --length;
        }
        return true;
    }

    bool NextPair() {
        SectionDecoder& diffs = Section(SectionKind::Differences);
        std::uint8_t count = 0;
        std::uint64_t zeros = 0;
        std::uint8_t value = 0;
        bool ok = diffs.Read(&count, 1);
        zeros = count;
        if (ok && count == 255) {
            std::uint64_t more = 0;
            ok = diffs.ReadNumber(more) && more <= header_.newSize;
            zeros += more;
        }
        if (!ok || !diffs.Read(&value, 1)) {
            Damaged(SectionKind::Differences);
            return false;
        }
        zeros_ = zeros;
        value_ = value;
        hasValue_ = true;
        return true;
    }

    bool Emit(const std::uint8_t* data, std::size_t size) {
        while (size > 0) {
            if (filled_ == kOutputChunk && !Flush()) return false;
            const std::size_t n = std::min(size, kOutputChunk - filled_);
            std::copy(data, data + n, output_.get() + filled_);
            filled_ += n;
            data += n;
            size -= n;
        }
        return true;
    }

    bool Flush() {
        if (filled_ == 0) return true;
        digest_.Add(output_.get(), filled_);
        if (!sink_.Write(output_.get(), filled_)) {
            Fail(CompactReplayError::SinkFailed);
            return false;
        }
        result_.outputSize += filled_;
        filled_ = 0;
        return true;
    }

    CompactReplayResult Damaged(SectionKind kind) {
        result_.section = kind;
        return Fail(CompactReplayError::SectionDamaged);
    }

    CompactReplayResult Fail(CompactReplayError error) {
        result_.error = error;
        return result_;
    }

    const std::uint8_t* patch_;
    const CompactHeader& header_;
    const std::uint8_t* old_;
    std::uint64_t oldSize_;
    ByteSink& sink_;
    std::array<std::unique_ptr<SectionDecoder>, kSectionCount> sections_;
    std::unique_ptr<std::uint8_t[]> output_;
    std::size_t filled_ = 0;
    // The differences: zero bytes still to come, then value_ when hasValue_.
    std::uint64_t zeros_ = 0;
    std::uint8_t value_ = 0;
    bool hasValue_ = false;
    FileDigestBuilder digest_;
    LiteralContext context_;
    CompactReplayResult result_;
};

}  // namespace

bool OldFileMatches(const CompactHeader& header, const std::uint8_t* old, std::size_t oldSize) {
    return oldSize == header.oldSize && FileDigest(old, oldSize) == header.oldDigest;
}

CompactReplayResult ReplayCompact(const std::uint8_t* patch, const CompactHeader& header, const std::uint8_t* old,
                                  std::size_t oldSize, ByteSink& sink) {
    return CompactWalk(patch, header, old, oldSize, sink).Run();
}

std::string CompactReplayErrorText(const CompactReplayResult& result) {
    switch (result.error) {
        case CompactReplayError::None: return "the patch was applied";
        case CompactReplayError::SectionDamaged:
            return std::string("the patch is damaged: its section of ") + SectionName(result.section) +
                   " does not unpack as it should";
        case CompactReplayError::BadCommand:
            return "the patch is damaged: it takes bytes from outside the old file or makes more than the new file";
        case CompactReplayError::ResultMismatch:
            return "the patch is damaged: its result does not match the new file it was made for";
        case CompactReplayError::SinkFailed: return "the new file could not be written";
    }
    return "unknown error";
}

bool ApplyCompactToBuffer(const std::uint8_t* patch, std::size_t patchSize, const std::uint8_t* old,
                          std::size_t oldSize, std::vector<std::uint8_t>& out, std::string* error) {
    auto fail = [&out, error](std::string text) {
        out.clear();
        if (error != nullptr) *error = std::move(text);
        return false;
    };
    out.clear();
    CompactHeader header;
    const CompactError headerError = ReadCompactHeader(patch, patchSize, header);
    if (headerError != CompactError::None) return fail(CompactErrorText(headerError));
    if (oldSize != header.oldSize) {
        return fail("the old file has " + std::to_string(oldSize) + " bytes, the patch was made for " +
                    std::to_string(header.oldSize));
    }
    if (!OldFileMatches(header, old, oldSize)) return fail("the old file's checksum does not match");
    // The vector grows with what the replay really makes: the claimed new size is
    // not set aside up front.
    VectorSink sink(out);
    const CompactReplayResult result = ReplayCompact(patch, header, old, oldSize, sink);
    if (!result.Ok()) return fail(CompactReplayErrorText(result));
    return true;
}

}  // namespace engine
