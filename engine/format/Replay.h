#pragma once
// Replaying a patch's command stream against the old file's bytes.
//
// The stream is checked as a whole before anything is written (CheckStream): every
// command must decode within the patch data, every literal must lie in the patch data
// and every read of the old file must lie inside it. ReplayStream then produces the
// new file's bytes through a sink. Both work on buffers; files are the caller's
// business.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/format/PatchHeader.h"

namespace engine {

// Where the replay puts the new file's bytes. The replay hands over one command's
// output at a time; a sink that writes to a file should buffer.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Returns false when the bytes could not be taken; the replay stops there.
    virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
};

// Appends to a vector.
class VectorSink final : public ByteSink {
public:
    explicit VectorSink(std::vector<std::uint8_t>& out) : out_(out) {}
    bool Write(const std::uint8_t* data, std::size_t size) override;

private:
    std::vector<std::uint8_t>& out_;
};

enum class StreamError {
    None,
    CommandPastEnd,       // a command's own bytes run past the end of the patch data
    NumberTooLarge,       // a length or offset does not fit into 32 bits
    SourceOutside,        // an extended command's source lies outside the old file
    LiteralPastEnd,       // literal bytes run past the end of the patch data
    ReadOutsideOld,       // a copy from the old file reaches past its end
    OldPositionOverflow,  // the old position would pass 4 GiB
    SinkFailed,           // the sink refused the bytes
};

struct StreamResult {
    StreamError error = StreamError::None;
    std::size_t commandAt = 0;     // offset in the patch of the command that failed
    std::uint64_t outputSize = 0;  // bytes produced (up to the failure, if any)

    bool Ok() const { return error == StreamError::None; }
};

// Walks the whole stream without producing anything; says whether ReplayStream will
// succeed (given a sink that takes everything) and how many bytes it will produce.
StreamResult CheckStream(const std::uint8_t* patch, std::size_t patchSize, const PatchHeader& header,
                         const std::uint8_t* old, std::uint32_t oldSize);

// Replays the stream into `sink`. Stops at the first fault; every fault but a sink's
// is one CheckStream reports first.
StreamResult ReplayStream(const std::uint8_t* patch, std::size_t patchSize, const PatchHeader& header,
                          const std::uint8_t* old, std::uint32_t oldSize, ByteSink& sink);

// "a command at byte 1234 of the patch reads outside the old file"
std::string StreamErrorText(const StreamResult& result);

// The whole application in memory: reads the header, checks the old file's size and
// checksum, checks the stream and replays it into `out`. On failure returns false and,
// when `error` is given, describes the fault there.
bool ApplyPatchToBuffer(const std::uint8_t* patch, std::size_t patchSize, const std::uint8_t* old,
                        std::size_t oldSize, std::vector<std::uint8_t>& out, std::string* error);

}  // namespace engine
