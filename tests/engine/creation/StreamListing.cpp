/*
 * Lists a patch image's commands as text by reading its header, then decoding commands one by one
 * with ReadCommand and moving the read and old positions itself after each. It stops at the tail
 * command or the image's end. On a bad command it returns what was listed so far with the error
 * appended.
 */
#include "tests/engine/creation/StreamListing.h"

#include "engine/format/CommandReader.h"
#include "engine/format/PatchHeader.h"

namespace engine::testing {

std::string ListStream(const std::vector<std::uint8_t>& image) { return ListStream(image.data(), image.size()); }

std::string ListStream(const std::uint8_t* image, std::size_t size) {
    PatchHeader header;
    if (ReadPatchHeader(image, size, header) != HeaderError::None) return "error: header";
    CommandReader reader = StartCommandReader(header, size, header.oldSize);
    std::string out;
    while (reader.readPosition < size) {
        const int type = ReadCommand(reader, image);
        if (type == kBadCommand) return out + "error: " + CommandErrorText(reader.error);
        if (!out.empty()) out += ' ';
        // A zero length marks the tail: the bytes after it are counted and listing stops.
        if (reader.length == 0) {
            out += "T" + std::to_string(size - reader.readPosition);
            break;
        }
        static const char* const kNames[] = {"C", "I", "S", "R", "IF", "RF"};
        out += kNames[type] + std::to_string(reader.length);
        if (type >= InsertFrom) out += "@" + std::to_string(reader.sourceOffset);
        // Insert and Replace carry their bytes in the image, so the read position skips them;
        // Copy, Skip, Replace and ReplaceFrom move the old position by their length, while
        // InsertFrom leaves it where it is.
        if (type == Insert || type == Replace) reader.readPosition += reader.length;
        if (type == Copy || type == Skip || type == Replace || type == ReplaceFrom) reader.oldPosition += reader.length;
    }
    return out;
}

}  // namespace engine::testing
