#include "engine/format/CommandReader.h"

// Command layouts. Every number that does not fit into a command's first byte goes on
// in continuation bytes: 7 bits each, least significant group first, bit 7 set when
// another byte follows.
//
// Typed form (flavour 13), ordinary command (type differs from the last ordinary type):
//   bits 7-6  type 0 Copy, 1 Insert, 2 Skip, 3 Replace
//   bit  5    continuation bytes of the length follow (first group at bit 5)
//   bits 4-0  length bits 0-4
//
// Typed form, extended command (bits 7-6 equal the last ordinary type):
//   bits 7-6  the type of the most recent ordinary command
//   bit  5    0 InsertFrom, 1 ReplaceFrom
//   bits 4-3  offset mode: 0 old position + value, 1 old position - value,
//             2 value, 3 old size - value
//   bit  2    the next command is an ordinary one
//   bit  1    offset value bit 0
//   bit  0    length bit 0
//   then the offset value's groups from bit 1 and the length's groups from bit 1,
//   each at least one byte.
//
// Alternating form (flavour 10): Copy and Replace take turns.
//   first command:  bit 7 Replace (else Copy), bit 6 continuation (first group at
//                   bit 6), bits 5-0 length bits 0-5
//   later commands: the length alone, groups from bit 0; the type is the other one.
//
// A length of 0 marks the tail: the rest of the patch is output as it stands.

namespace engine {

namespace {

// Adds continuation groups to `value`, the first at bit `shift`. Groups of zeros past
// bit 31 are harmless; any set bit there makes the number too large.
bool ReadGroups(CommandReader& r, const std::uint8_t* patch, unsigned shift, std::uint32_t& value) {
    for (;;) {
        if (r.readPosition >= r.patchSize) {
            r.error = CommandError::PastEnd;
            return false;
        }
        const std::uint8_t b = patch[r.readPosition++];
        const std::uint32_t group = b & 0x7F;
        if (group != 0) {
            if (shift >= 32 || (static_cast<std::uint64_t>(group) << shift) > 0xFFFFFFFFull) {
                r.error = CommandError::NumberTooLarge;
                return false;
            }
            value |= group << shift;
        }
        if ((b & 0x80) == 0) return true;
        if (shift < 32) shift += 7;  // saturates, so a long run of empty groups cannot wrap it
    }
}

// Turns an extended command's offset value into a position in the old file, using the
// old position from before the command.
bool ResolveSource(CommandReader& r, unsigned mode, std::uint32_t value) {
    std::uint64_t source = 0;
    switch (mode) {
        case 0: source = static_cast<std::uint64_t>(r.oldPosition) + value; break;
        case 1:
            if (value > r.oldPosition) return false;
            source = r.oldPosition - value;
            break;
        case 2: source = value; break;
        default:
            if (value > r.oldSize) return false;
            source = r.oldSize - value;
            break;
    }
    if (source > 0xFFFFFFFFull) return false;
    r.sourceOffset = static_cast<std::uint32_t>(source);
    return true;
}

int ReadAlternating(CommandReader& r, const std::uint8_t* patch, std::uint8_t first) {
    int type = 0;
    bool more = false;
    unsigned shift = 0;
    if (r.firstCommand) {
        type = (first & 0x80) != 0 ? Replace : Copy;
        r.length = first & 0x3F;
        more = (first & 0x40) != 0;
        shift = 6;
        r.firstCommand = false;
    } else {
        type = r.lastOrdinaryType == Copy ? Replace : Copy;
        r.length = first & 0x7F;
        more = (first & 0x80) != 0;
        shift = 7;
    }
    if (more && !ReadGroups(r, patch, shift, r.length)) return kBadCommand;
    r.lastOrdinaryType = type;
    return type;
}

int ReadTyped(CommandReader& r, const std::uint8_t* patch, std::uint8_t first) {
    const int high = first >> 6;
    if (high != r.lastOrdinaryType) {
        r.length = first & 0x1F;
        if ((first & 0x20) != 0 && !ReadGroups(r, patch, 5, r.length)) return kBadCommand;
        r.lastOrdinaryType = high;
        return high;
    }

    if ((first & 0x04) != 0) r.lastOrdinaryType = 255;
    const int type = (first & 0x20) != 0 ? ReplaceFrom : InsertFrom;
    std::uint32_t offset = (first >> 1) & 1;
    if (!ReadGroups(r, patch, 1, offset)) return kBadCommand;
    r.length = first & 1;
    if (!ReadGroups(r, patch, 1, r.length)) return kBadCommand;
    // A tail command ignores its source, so only a command that reads needs one.
    if (r.length != 0 && !ResolveSource(r, (first >> 3) & 3, offset)) {
        r.error = CommandError::SourceOutside;
        return kBadCommand;
    }
    return type;
}

}  // namespace

CommandReader StartCommandReader(const PatchHeader& header, std::size_t patchSize, std::uint32_t oldSize) {
    CommandReader r;
    r.form = header.form;
    r.readPosition = header.streamStart;
    r.patchSize = patchSize;
    r.oldSize = oldSize;
    return r;
}

int ReadCommand(CommandReader& r, const std::uint8_t* patch) {
    if (r.readPosition >= r.patchSize) {
        r.error = CommandError::PastEnd;
        return kBadCommand;
    }
    const std::uint8_t first = patch[r.readPosition++];
    return r.form == StreamForm::Alternating ? ReadAlternating(r, patch, first) : ReadTyped(r, patch, first);
}

const char* CommandErrorText(CommandError error) {
    switch (error) {
        case CommandError::None: return "no error";
        case CommandError::PastEnd: return "a command runs past the end of the patch data";
        case CommandError::NumberTooLarge: return "a command's length or offset does not fit into 32 bits";
        case CommandError::SourceOutside: return "a command's source lies outside the old file";
    }
    return "unknown command error";
}

}  // namespace engine
