#include "engine/format/CompactReplay.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/format/CommandCoder.h"
#include "engine/format/Digest.h"
#include "engine/format/LiteralContext.h"
#include "engine/format/SectionDecoder.h"

// The body of a compact patch (the layout of the header is in CompactHeader.h, the
// whole format in docs/format-2.md):
//   commands         for each step a literal run (how many literal bytes come next)
//                    and, unless the new file is complete, a segment: its length,
//                    whether it carries differences, and where it starts in the old
//                    file, as a move from where the previous segment ended; range coded
//                    (CommandCoder.h), or in version 1 three sections of numbers
//   differences      the difference bytes of all segments that carry them, one after
//                    the other, as pairs: the number of zero bytes (one byte below 255,
//                    else 255 and a number to add), then one byte
//   literals         the literal bytes, packed against a dictionary of pieces of the
//                    old file around each literal run (LiteralContext.h)
// Numbers are 7-bit groups, least significant first. A segment copies old bytes, each
// plus its difference byte (modulo 256) where it carries them.

namespace engine {

namespace {

// The new file goes to the sink in pieces of this size.
constexpr std::size_t kOutputChunk = std::size_t{256} << 10;

// Where the commands come from: the range-coded stream, or version 1's three
// sections of numbers. False from Run or Segment: the commands are damaged.
class Commands {
public:
    virtual ~Commands() = default;
    virtual bool Run(std::uint64_t& run) = 0;
    virtual bool Segment(CommandSegment& segment) = 0;
    virtual bool AtEnd() = 0;
};

class CodedCommands final : public Commands {
public:
    CodedCommands(const std::uint8_t* patch, const SectionEntry& entry)
        : decoder_(patch + entry.packedAt, static_cast<std::size_t>(entry.packedSize)) {}
    bool Run(std::uint64_t& run) override { return decoder_.Run(run); }
    bool Segment(CommandSegment& segment) override { return decoder_.Segment(segment); }
    bool AtEnd() override { return decoder_.Finished(); }

private:
    CommandDecoder decoder_;
};

class NumberCommands final : public Commands {
public:
    NumberCommands(const std::uint8_t* patch, const CompactHeader& header) {
        for (std::size_t k = 0; k < 3; ++k) {
            sections_[k] = std::make_unique<SectionDecoder>(patch + header.sections[k].packedAt, header.sections[k]);
        }
    }
    bool Run(std::uint64_t& run) override { return sections_[0]->ReadNumber(run); }
    bool Segment(CommandSegment& segment) override {
        std::uint64_t lengthCode = 0;
        std::uint64_t sourceCode = 0;
        if (!sections_[1]->ReadNumber(lengthCode) || !sections_[2]->ReadNumber(sourceCode)) return false;
        segment.length = lengthCode >> 1;
        segment.differences = (lengthCode & 1) != 0;
        // Zigzag: 0, -1, 1, -2, ... as 0, 1, 2, 3, ...
        segment.moveMagnitude = (sourceCode >> 1) + (sourceCode & 1);
        segment.backwards = (sourceCode & 1) != 0;
        return true;
    }
    bool AtEnd() override {
        bool all = true;
        for (auto& s : sections_) all = s->AtEnd() && all;
        return all;
    }

private:
    std::array<std::unique_ptr<SectionDecoder>, 3> sections_;
};

std::unique_ptr<Commands> CommandsOf(const std::uint8_t* patch, const CompactHeader& header) {
    if (header.version == kCompactVersionLzmaNumbers) return std::make_unique<NumberCommands>(patch, header);
    return std::make_unique<CodedCommands>(patch, header.sections[0]);
}

class CompactWalk {
public:
    CompactWalk(const std::uint8_t* patch, const CompactHeader& header, const std::uint8_t* old, std::size_t oldSize,
                ByteSink& sink)
        : patch_(patch), header_(header), old_(old), oldSize_(oldSize), sink_(sink),
          output_(new std::uint8_t[kOutputChunk]), context_(old, oldSize) {
        // The literals' dictionary comes from the commands: their decoder is made by
        // BuildContext.
        const SectionEntry& differences = header.sections[static_cast<std::size_t>(SectionKind::Differences) - 1];
        differences_ = std::make_unique<SectionDecoder>(patch + differences.packedAt, differences);
        commands_ = CommandsOf(patch, header);
    }

    // The literals' dictionary: a first walk over the segments, with decoders of its
    // own, only for where each literal run begins in the old file. A patch damaged
    // there is refused by the replay that follows.
    void BuildContext() {
        const std::unique_ptr<Commands> commands = CommandsOf(patch_, header_);
        std::uint64_t made = 0;
        std::uint64_t oldEnd = 0;
        for (;;) {
            std::uint64_t run = 0;
            if (!commands->Run(run) || run > header_.newSize - made) break;
            context_.AddRun(oldEnd, run);
            made += run;
            if (made == header_.newSize) break;
            CommandSegment segment;
            std::uint64_t from = 0;
            if (!commands->Segment(segment) || !Place(segment, made, oldEnd, from)) break;
            made += segment.length;
            oldEnd = from + segment.length;
        }
        const SectionEntry& entry = header_.sections[static_cast<std::size_t>(SectionKind::Literals) - 1];
        literals_ = std::make_unique<SectionDecoder>(patch_ + entry.packedAt, entry, context_.Bytes().data(),
                                                     context_.Bytes().size());
    }

    // Where the segment starts in the old file; false when it lies outside it, is
    // empty or would make the new file longer than its size.
    bool Place(const CommandSegment& s, std::uint64_t made, std::uint64_t oldEnd, std::uint64_t& from) const {
        if (s.backwards ? s.moveMagnitude > oldEnd : s.moveMagnitude > oldSize_ - oldEnd) return false;
        from = s.backwards ? oldEnd - s.moveMagnitude : oldEnd + s.moveMagnitude;
        return s.length != 0 && s.length <= header_.newSize - made && s.length <= oldSize_ - from;
    }

    CompactReplayResult Run() {
        BuildContext();
        const std::uint64_t newSize = header_.newSize;
        std::uint64_t made = 0;
        std::uint64_t oldEnd = 0;  // where the previous segment ended in the old file
        for (;;) {
            std::uint64_t run = 0;
            if (!commands_->Run(run)) return Damaged(SectionKind::LiteralRuns);
            if (run > newSize - made) return Fail(CompactReplayError::BadCommand);
            if (!Literals(run)) return result_;
            made += run;
            if (made == newSize) break;

            CommandSegment segment;
            if (!commands_->Segment(segment)) return Damaged(SectionKind::LiteralRuns);
            std::uint64_t from = 0;
            if (!Place(segment, made, oldEnd, from)) return Fail(CompactReplayError::BadCommand);
            const std::uint64_t length = segment.length;
            const bool differences = segment.differences;
            if (!Segment(from, length, differences)) return result_;
            made += length;
            oldEnd = from + length;
        }
        if (!Flush()) return result_;
        if (zeros_ != 0 || hasValue_) return Damaged(SectionKind::Differences);
        if (!commands_->AtEnd()) return Damaged(SectionKind::LiteralRuns);
        if (!differences_->AtEnd()) return Damaged(SectionKind::Differences);
        if (!literals_->AtEnd()) return Damaged(SectionKind::Literals);
        if (digest_.Finish() != header_.newDigest) return Fail(CompactReplayError::ResultMismatch);
        return result_;
    }

private:
    bool Literals(std::uint64_t count) {
        SectionDecoder& literals = *literals_;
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
        SectionDecoder& diffs = *differences_;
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
    std::unique_ptr<Commands> commands_;
    std::unique_ptr<SectionDecoder> differences_;
    std::unique_ptr<SectionDecoder> literals_;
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
