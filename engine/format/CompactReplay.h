#pragma once
// Replaying a compact patch against the old file's bytes, with the new file's bytes
// going out through a sink as they are made, and the result checked against the new
// size and digest of the header. Works on buffers; files are the caller's business.
//
// The sink sees the new file before it is known to be right: a caller that writes it
// to a file must keep that file aside (a temporary file) until the replay answers Ok.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/format/CompactHeader.h"
#include "engine/format/Replay.h"

namespace engine {

enum class CompactReplayError {
    None,
    SectionDamaged,   // a section does not unpack, or ends too early or too late
    BadCommand,       // a segment or literal run that cannot be right (outside the old file, past the new size)
    ResultMismatch,   // the bytes made do not have the new file's digest
    SinkFailed,       // the sink refused the bytes
};

struct CompactReplayResult {
    CompactReplayError error = CompactReplayError::None;
    SectionKind section = SectionKind::LiteralRuns;  // for SectionDamaged: which one
    std::uint64_t outputSize = 0;  // bytes given to the sink

    bool Ok() const { return error == CompactReplayError::None; }
};

// True when `old` is the file the patch was made for (size and digest).
bool OldFileMatches(const CompactHeader& header, const std::uint8_t* old, std::size_t oldSize);

// Replays the patch (whose header ReadCompactHeader accepted) into `sink`, then checks
// the result. The old file must be the one the header names (OldFileMatches).
CompactReplayResult ReplayCompact(const std::uint8_t* patch, const CompactHeader& header, const std::uint8_t* old,
                                  std::size_t oldSize, ByteSink& sink);

// "the patch is damaged: its result does not match the new file it was made for"
std::string CompactReplayErrorText(const CompactReplayResult& result);

// The whole application in memory: reads the header, checks the old file, replays
// into `out` and checks the result. On failure returns false and, when `error` is
// given, describes the fault there; `out` is then empty.
bool ApplyCompactToBuffer(const std::uint8_t* patch, std::size_t patchSize, const std::uint8_t* old,
                          std::size_t oldSize, std::vector<std::uint8_t>& out, std::string* error);

}  // namespace engine
