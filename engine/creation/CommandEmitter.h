#pragma once
// The only writer of command bytes: turns the commands the search chooses into the
// bytes of the patch format and appends them to the patch image.
//
// Besides encoding it keeps what the typed form needs across commands: the type of the
// last ordinary command, which every extended command carries in its top bits, and the
// place of the previous command, whose next-is-ordinary bit (bit 2) is only known once
// the following command is written.
#include <cstdint>

#include "engine/format/PatchFormat.h"
#include "support/ZMemoryStream.h"

namespace engine {

// Marks an extended command as the last one of the block being coded (types 0x84, 0x85).
inline constexpr std::uint8_t kEndFlag = 0x80;

// One encoded command: at most 11 bytes for 32-bit values.
struct EncodedCommand {
    std::uint8_t bytes[11];
    std::uint8_t size = 0;
};

// How an extended command's source is expressed. The classic rule prefers a relative
// offset whenever its distance is no larger than both the source and the room to the
// end of the old file; the windowed maker's patches are fixed byte for byte by it. The
// shortest rule takes whichever of the four offset modes needs the fewest bytes.
enum class OffsetChoice { Classic, Shortest };

class CommandEmitter {
public:
    CommandEmitter(support::ZMemoryStream& stream, StreamForm form, std::uint32_t oldSize,
                   OffsetChoice offsetChoice = OffsetChoice::Classic);

    // Encodes one command without writing it. Pure, except that in the alternating form
    // it clears the first-command flag. `source` and `current` (the old position) matter
    // only for extended commands; a type of 4 or more, end flag included, is extended.
    EncodedCommand EncodeCommand(std::uint8_t type, std::uint32_t length, std::uint32_t source,
                                 std::uint32_t current);

    // Encodes and appends one command and keeps the state. The caller appends the
    // literal bytes of an Insert, a Replace or a tail command afterwards.
    void EmitCommand(std::uint8_t type, std::uint32_t length, std::uint32_t source = 0, std::uint32_t current = 0);

    // State that the block coder and the search save and restore around output they
    // may abandon.
    bool PreviousExtended() const { return previousExtended_; }
    void SetPreviousExtended(bool value) { previousExtended_ = value; }
    std::uint32_t PreviousPosition() const { return previousPosition_; }
    void SetPreviousPosition(std::uint32_t value) { previousPosition_ = value; }
    std::uint8_t LastOrdinaryType() const { return lastOrdinaryType_; }
    void SetLastOrdinaryType(std::uint8_t value) { lastOrdinaryType_ = value; }
    std::int32_t CommandCount() const { return commandCount_; }
    void ResetCommandCount() { commandCount_ = 0; }
    bool FirstCommand() const { return firstCommand_; }

    // An Insert, a Skip or an InsertFrom without the end flag has been emitted.
    bool UsedOneWayCommand() const { return usedOneWayCommand_; }
    StreamForm Form() const { return form_; }
    support::ZMemoryStream& Stream() { return stream_; }

private:
    support::ZMemoryStream& stream_;
    StreamForm form_;
    bool firstCommand_ = true;
    std::uint8_t lastOrdinaryType_ = 0;
    std::uint32_t oldSize_;
    OffsetChoice offsetChoice_;
    bool previousExtended_ = false;
    std::uint32_t previousPosition_ = 0;
    std::int32_t commandCount_ = 0;
    bool usedOneWayCommand_ = false;
};

}  // namespace engine
