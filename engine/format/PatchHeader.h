#pragma once
// The header of a patch file, written and read: the magic, the stream form, the
// target name and the old file's size and checksum. The layout is in PatchFormat.h.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/format/PatchFormat.h"
#include "support/ZMemoryStream.h"

namespace engine {

enum class HeaderError {
    None,
    NotPatch,      // header text shorter than 9 bytes, wrong magic or wrong flavour byte
    NoTerminator,  // no 0 byte ends the header text anywhere in the file
    Truncated,     // the file ends inside the old size or old checksum
};

struct PatchHeader {
    StreamForm form = StreamForm::Typed;
    std::string targetName;
    std::uint32_t oldSize = 0;
    std::uint32_t oldChecksum = 0;
    std::size_t streamStart = 0;  // offset of the first command
};

// Appends the header to a patch image; the command stream follows it.
void WritePatchHeader(support::ZMemoryStream& image, StreamForm form, std::string_view targetName,
                      std::uint32_t oldSize, std::uint32_t oldChecksum);

// Fills `header` from the first bytes of `patch`. Never reads past `size`.
HeaderError ReadPatchHeader(const std::uint8_t* patch, std::size_t size, PatchHeader& header);

// A short description for messages ("the header text has no end").
const char* HeaderErrorText(HeaderError error);

}  // namespace engine
