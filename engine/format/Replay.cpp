/*
 * Runs the command stream through one walker, StreamWalk, used in two passes: CheckStream runs it
 * with no sink to find faults and count the output, and ReplayStream runs it again, writing
 * through a sink. The walker decodes one command at a time with ReadCommand and records where each
 * command begins. It then performs the command against the old buffer, the patch's literal bytes
 * and the reader's old position. Every step reports a fault through Fail, so each && chain stops
 * at the first one. ApplyPatchToBuffer chains header reading, the old file's size and checksum,
 * the check pass and the replay.
 */
#include "engine/format/Replay.h"

#include "engine/format/CommandReader.h"
#include "engine/format/PatchFormat.h"

namespace engine {

namespace {

// Called only after kBadCommand; a None there, like any value outside the enum, ends as
// CommandPastEnd.
StreamError FromCommandError(CommandError error) {
    switch (error) {
        case CommandError::None: break;
        case CommandError::PastEnd: return StreamError::CommandPastEnd;
        case CommandError::NumberTooLarge: return StreamError::NumberTooLarge;
        case CommandError::SourceOutside: return StreamError::SourceOutside;
    }
    return StreamError::CommandPastEnd;
}

// One pass over the stream. With a sink it replays, without one it only checks; both
// use the same bounds, so a stream that passes the check cannot fault in the replay.
class StreamWalk {
public:
    StreamWalk(const std::uint8_t* patch, std::size_t patchSize, const PatchHeader& header,
               const std::uint8_t* old, std::uint32_t oldSize, ByteSink* sink)
        : patch_(patch), old_(old), oldSize_(oldSize), sink_(sink),
          reader_(StartCommandReader(header, patchSize, oldSize)) {}

    StreamResult Run() {
        CommandReader& r = reader_;
        while (r.readPosition < r.patchSize) {
            // Set before decoding, so a fault names the offset where the failing command begins.
            result_.commandAt = r.readPosition;
            const int type = ReadCommand(r, patch_);
            if (type == kBadCommand) {
                Fail(FromCommandError(r.error));
                return result_;
            }
            if (r.length == 0) {
                // The tail: everything after the command, verbatim.
                if (!Emit(patch_ + r.readPosition, r.patchSize - r.readPosition)) return result_;
                // Marking the whole patch as read ends the walk, so no later bytes are decoded as
                // commands.
                r.readPosition = r.patchSize;
                break;
            }
            if (!Perform(type)) return result_;
        }
        return result_;
    }

private:
    // Copy and the Replace kinds move the old position past the bytes they stand for, while Insert
    // and InsertFrom leave it alone. Copy reads at the old position; the From kinds read at the
    // command's own source offset.
    bool Perform(int type) {
        CommandReader& r = reader_;
        const std::uint32_t length = r.length;
        switch (type) {
            case Copy:
                return FromOld(r.oldPosition, length) && Advance(length);
            case Insert:
                return Literal(length);
            case Skip:
                return Advance(length);
            case Replace:
                return Literal(length) && Advance(length);
            case InsertFrom:
                return FromOld(r.sourceOffset, length);
            case ReplaceFrom:
                return FromOld(r.sourceOffset, length) && Advance(length);
            default:
                return true;  // the decoder gives no other type
        }
    }

    // Literal bytes follow the command in the patch itself; the read position moves past them so
    // that the next command starts after them.
    bool Literal(std::uint32_t length) {
        CommandReader& r = reader_;
        // Compared with the bytes left, so position plus length is never computed and cannot wrap.
        if (length > r.patchSize - r.readPosition) return Fail(StreamError::LiteralPastEnd);
        if (!Emit(patch_ + r.readPosition, length)) return false;
        r.readPosition += length;
        return true;
    }

    bool FromOld(std::uint32_t from, std::uint32_t length) {
        // Summed in 64 bits: from 0xFFFFFFF0 with length 0x20 gives 0x100000010 and fails, instead
        // of wrapping to 0x10 and passing.
        if (static_cast<std::uint64_t>(from) + length > oldSize_) return Fail(StreamError::ReadOutsideOld);
        return Emit(old_ + from, length);
    }

    bool Advance(std::uint32_t length) {
        const std::uint64_t next = static_cast<std::uint64_t>(reader_.oldPosition) + length;
        // The old position is 32 bits wide; a step past 0xFFFFFFFF is a fault rather than a wrap
        // back to a small offset that later Copy commands would read from.
        if (next > 0xFFFFFFFFull) return Fail(StreamError::OldPositionOverflow);
        reader_.oldPosition = static_cast<std::uint32_t>(next);
        return true;
    }

    // Bytes are counted even without a sink, which is how the check pass learns the output size;
    // empty pieces never reach the sink.
    bool Emit(const std::uint8_t* data, std::size_t size) {
        if (size == 0) return true;
        if (sink_ != nullptr && !sink_->Write(data, size)) return Fail(StreamError::SinkFailed);
        result_.outputSize += size;
        return true;
    }

    // Always returns false, so callers can return it directly from inside && chains.
    bool Fail(StreamError error) {
        result_.error = error;
        return false;
    }

    const std::uint8_t* patch_;
    const std::uint8_t* old_;
    std::uint32_t oldSize_;
    ByteSink* sink_;
    CommandReader reader_;
    StreamResult result_;
};

}  // namespace

// Never refuses bytes, so a replay into a vector cannot end in SinkFailed.
bool VectorSink::Write(const std::uint8_t* data, std::size_t size) {
    out_.insert(out_.end(), data, data + size);
    return true;
}

StreamResult CheckStream(const std::uint8_t* patch, std::size_t patchSize, const PatchHeader& header,
                         const std::uint8_t* old, std::uint32_t oldSize) {
    // A fresh walker for each pass, so the check leaves no reader position or result behind for
    // the replay.
    return StreamWalk(patch, patchSize, header, old, oldSize, nullptr).Run();
}

StreamResult ReplayStream(const std::uint8_t* patch, std::size_t patchSize, const PatchHeader& header,
                          const std::uint8_t* old, std::uint32_t oldSize, ByteSink& sink) {
    return StreamWalk(patch, patchSize, header, old, oldSize, &sink).Run();
}

std::string StreamErrorText(const StreamResult& result) {
    const char* what = "is in order";
    switch (result.error) {
        case StreamError::None: break;
        case StreamError::CommandPastEnd: what = "runs past the end of the patch data"; break;
        case StreamError::NumberTooLarge: what = "has a length or offset that does not fit into 32 bits"; break;
        case StreamError::SourceOutside: what = "takes its source from outside the old file"; break;
        case StreamError::LiteralPastEnd: what = "has literal bytes past the end of the patch data"; break;
        case StreamError::ReadOutsideOld: what = "reads outside the old file"; break;
        case StreamError::OldPositionOverflow: what = "moves the old position past 4 GiB"; break;
        case StreamError::SinkFailed: what = "could not be written out"; break;
    }
    // commandAt is the offset recorded before the failing command was decoded.
    return "the command at byte " + std::to_string(result.commandAt) + " of the patch " + what;
}

bool ApplyPatchToBuffer(const std::uint8_t* patch, std::size_t patchSize, const std::uint8_t* old,
                        std::size_t oldSize, std::vector<std::uint8_t>& out, std::string* error) {
    // Fills `error` only when the caller gave one; returning false lets each check end with return
    // fail(...).
    auto fail = [error](std::string text) {
        if (error != nullptr) *error = std::move(text);
        return false;
    };
    // Cleared first, so on failure `out` holds nothing from an earlier call, at most part of this
    // patch's output.
    out.clear();
    PatchHeader header;
    const HeaderError headerError = ReadPatchHeader(patch, patchSize, header);
    if (headerError != HeaderError::None) return fail(HeaderErrorText(headerError));
    // The size check comes before the checksum, so a file of the wrong size costs no pass over its
    // bytes.
    if (oldSize != header.oldSize) {
        return fail("the old file has " + std::to_string(oldSize) + " bytes, the patch was made for " +
                    std::to_string(header.oldSize));
    }
    if (Checksum(old, oldSize) != header.oldChecksum) return fail("the old file's checksum does not match");
    // Lossless: oldSize has just been found equal to the 32-bit header.oldSize.
    const auto size32 = static_cast<std::uint32_t>(oldSize);
    // The check runs before anything goes into `out`, so a faulty stream leaves it empty.
    const StreamResult check = CheckStream(patch, patchSize, header, old, size32);
    if (!check.Ok()) return fail(StreamErrorText(check));
    // Both programs refuse files of 4 GiB or more; a stream that would make one is not
    // worth holding in memory.
    if (check.outputSize > 0xFFFFFFFFull) return fail("the new file would be 4 GiB or more");
    // The check's byte count sizes `out` once, so the sink's appends need no reallocation.
    out.reserve(static_cast<std::size_t>(check.outputSize));
    VectorSink sink(out);
    // The replay walks the same inputs as the check that passed, and VectorSink always accepts, so
    // it meets no fault the check did not.
    const StreamResult replay = ReplayStream(patch, patchSize, header, old, size32, sink);
    if (!replay.Ok()) return fail(StreamErrorText(replay));
    return true;
}

}  // namespace engine
