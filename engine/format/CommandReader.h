#pragma once
// Decoding the command stream of a patch, one command at a time. The byte layouts are
// described at the decoder in CommandReader.cpp.
#include <cstddef>
#include <cstdint>

#include "engine/format/PatchFormat.h"
#include "engine/format/PatchHeader.h"

namespace engine {

enum class CommandError {
    None,
    PastEnd,         // the command's own bytes run past the end of the patch data
    NumberTooLarge,  // a length or offset does not fit into 32 bits
    SourceOutside,   // an extended command's source lies before the old file or past its end
};

// What ReadCommand answers for a command it cannot decode; `error` says why.
inline constexpr int kBadCommand = -1;

// The decoder's state for one pass over one patch.
struct CommandReader {
    StreamForm form = StreamForm::Typed;
    bool firstCommand = true;             // alternating form: the next command is the first
    std::int32_t lastOrdinaryType = -1;   // 255 after an extended command that announces an ordinary one
    std::uint32_t oldPosition = 0;        // running offset into the old file, kept by the caller
    std::uint32_t sourceOffset = 0;       // resolved source of the most recent extended command
    std::uint32_t length = 0;             // length of the command just read; 0 marks the tail
    std::size_t readPosition = 0;         // where the next command (or a command's literal bytes) begins
    // Bounds: the decoder reads nothing at or past patchSize, and resolves sources
    // against oldSize.
    std::size_t patchSize = 0;
    std::uint32_t oldSize = 0;
    CommandError error = CommandError::None;
};

// A reader positioned at the first command of the stream after `header`.
CommandReader StartCommandReader(const PatchHeader& header, std::size_t patchSize, std::uint32_t oldSize);

// Decodes the command at the read position: stores its length (and, for an extended
// command, its source offset), moves the read position just past the command's own
// bytes and returns its type (0 to 5). Literal bytes and the old position are the
// caller's business. Returns kBadCommand, with `error` set, for a command that cannot
// be decoded within the bounds.
int ReadCommand(CommandReader& reader, const std::uint8_t* patch);

const char* CommandErrorText(CommandError error);

}  // namespace engine
