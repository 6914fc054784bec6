#include "engine/format/PatchHeader.h"

#include <cstring>

// The header, with no gaps:
//   "Patch1.0"     8 bytes
//   flavour        1 byte: 10 alternating form, 13 typed form
//   target name    0 or more bytes, without folders
//   0              1 byte, ends the header text
//   old size       4 bytes, little-endian
//   old checksum   4 bytes, little-endian
// and the command stream from there to the end of the file (CommandReader.cpp).

namespace engine {

namespace {

constexpr std::size_t kMinHeaderText = 9;  // magic and flavour byte

std::uint32_t ReadLittleEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutLittleEndian32(support::ZMemoryStream& image, std::uint32_t value) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    image.WriteBytes(bytes, 4);
}

}  // namespace

void WritePatchHeader(support::ZMemoryStream& image, StreamForm form, std::string_view targetName,
                      std::uint32_t oldSize, std::uint32_t oldChecksum) {
    image.WriteBytes(kMagic.data(), static_cast<std::uint32_t>(kMagic.size()));
    image.WriteByte(form == StreamForm::Alternating ? kFlavourAlternating : kFlavourTyped);
    image.WriteBytes(targetName.data(), static_cast<std::uint32_t>(targetName.size()));
    image.WriteByte(0);
    PutLittleEndian32(image, oldSize);
    PutLittleEndian32(image, oldChecksum);
}

HeaderError ReadPatchHeader(const std::uint8_t* patch, std::size_t size, PatchHeader& header) {
    // The header is one 0-terminated text: "Patch1.0", the flavour byte, the target name.
    const void* zero = size == 0 ? nullptr : std::memchr(patch, 0, size);
    // A header text that never ends is refused, not read up to the end of the file.
    if (zero == nullptr) return HeaderError::NoTerminator;
    const std::size_t textLength = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - patch);
    if (textLength < kMinHeaderText || std::memcmp(patch, kMagic.data(), kMagic.size()) != 0) {
        return HeaderError::NotPatch;
    }
    const std::uint8_t flavour = patch[kMagic.size()];
    if (flavour != kFlavourAlternating && flavour != kFlavourTyped) return HeaderError::NotPatch;

    const std::size_t sizesAt = textLength + 1;
    if (size - sizesAt < 8) return HeaderError::Truncated;

    header.form = flavour == kFlavourTyped ? StreamForm::Typed : StreamForm::Alternating;
    header.targetName.assign(reinterpret_cast<const char*>(patch) + kMinHeaderText, textLength - kMinHeaderText);
    header.oldSize = ReadLittleEndian32(patch + sizesAt);
    header.oldChecksum = ReadLittleEndian32(patch + sizesAt + 4);
    header.streamStart = sizesAt + 8;
    return HeaderError::None;
}

const char* HeaderErrorText(HeaderError error) {
    switch (error) {
        case HeaderError::None: return "no error";
        case HeaderError::NotPatch: return "the header is not that of a patch file";
        case HeaderError::NoTerminator: return "the header text has no end";
        case HeaderError::Truncated: return "the file ends inside the old file's size and checksum";
    }
    return "unknown header error";
}

}  // namespace engine
