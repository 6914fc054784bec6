#include "engine/creation/CommandEmitter.h"

namespace engine {

namespace {

constexpr std::uint8_t kNextIsOrdinary = 0x04;

// Appends `value` as continuation groups, 7 bits per byte, least significant first,
// bit 7 set when another byte follows. At least one byte is written.
void PutGroups(EncodedCommand& out, std::uint32_t value) {
    do {
        std::uint8_t b = value & 0x7F;
        value >>= 7;
        if (value != 0) b |= 0x80;
        out.bytes[out.size++] = b;
    } while (value != 0);
}

}  // namespace

CommandEmitter::CommandEmitter(support::ZMemoryStream& stream, StreamForm form, std::uint32_t oldSize,
                               OffsetChoice offsetChoice)
    : stream_(stream), form_(form), oldSize_(oldSize), offsetChoice_(offsetChoice) {}

EncodedCommand CommandEmitter::EncodeCommand(std::uint8_t type, std::uint32_t length, std::uint32_t source,
                                             std::uint32_t current) {
    EncodedCommand out;
    if (form_ == StreamForm::Alternating) {
        if (firstCommand_) {
            // Only bit 0 of the type is written: Copy 0, Replace 3, and an Insert (1) as a
            // final literal command reads as Replace.
            const std::uint32_t more = length >> 6;
            out.bytes[out.size++] = static_cast<std::uint8_t>((type & 1) << 7 | (length & 0x3F) | (more != 0 ? 0x40 : 0));
            if (more != 0) PutGroups(out, more);
            firstCommand_ = false;
        } else {
            PutGroups(out, length);
        }
        return out;
    }

    const bool endFlag = (type & kEndFlag) != 0;
    type &= static_cast<std::uint8_t>(~kEndFlag);
    if (type < 4) {
        const std::uint32_t more = length >> 5;
        out.bytes[out.size++] = static_cast<std::uint8_t>(type << 6 | (length & 0x1F) | (more != 0 ? 0x20 : 0));
        if (more != 0) PutGroups(out, more);
        return out;
    }

    // Extended command: choose how the source is expressed. d is the true distance
    // between source and current, without 32-bit wrap-around.
    const std::uint32_t d = source >= current ? source - current : current - source;
    const std::uint32_t toEnd = oldSize_ - current;
    std::uint8_t mode;
    std::uint32_t value;
    if (offsetChoice_ == OffsetChoice::Shortest) {
        // The number of offset bytes grows with the value, so the smallest value wins;
        // on a tie the relative mode, then the absolute one.
        mode = source >= current ? 0 : 1;
        value = d;
        if (source < value) {
            mode = 2;
            value = source;
        }
        if (oldSize_ - source < value) {
            mode = 3;
            value = oldSize_ - source;
        }
    } else if (d <= source && d <= toEnd) {
        mode = source >= current ? 0 : 1;  // forward, backward
        value = d;
    } else if (toEnd > source) {
        mode = 2;  // absolute
        value = source;
    } else {
        mode = 3;  // from the end
        value = oldSize_ - source;
    }
    out.bytes[out.size++] = static_cast<std::uint8_t>(lastOrdinaryType_ << 6 | (type & 1) << 5 | mode << 3 |
                                                      (endFlag ? kNextIsOrdinary : 0) | (value & 1) << 1 | (length & 1));
    PutGroups(out, value >> 1);
    PutGroups(out, length >> 1);
    return out;
}

void CommandEmitter::EmitCommand(std::uint8_t type, std::uint32_t length, std::uint32_t source, std::uint32_t current) {
    const EncodedCommand encoded = EncodeCommand(type, length, source, current);
    ++commandCount_;
    const bool extended = type >= 4;
    if (previousExtended_ && previousPosition_ < stream_.Size()) {
        // Only now is it known whether the previous extended command is followed by an
        // ordinary one.
        std::uint8_t& previous = stream_.Memory()[previousPosition_];
        if (extended) {
            previous &= static_cast<std::uint8_t>(~kNextIsOrdinary);
        } else {
            previous |= kNextIsOrdinary;
        }
    }
    previousPosition_ = stream_.Size();
    previousExtended_ = extended;
    stream_.WriteBytes(encoded.bytes, encoded.size);
    if (type == Insert || type == Skip || type == InsertFrom) usedOneWayCommand_ = true;
    if (type < 4) lastOrdinaryType_ = type;
}

}  // namespace engine
