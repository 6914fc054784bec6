#pragma once
// Constants of the patch file format shared by the writer and the reader.
//
// A patch file is, with no gaps:
//   "Patch1.0"      8 bytes of magic
//   flavour         1 byte: 10 alternating form, 13 typed form
//   target name     0 or more bytes: the file name, without folders
//   0               1 byte, ends the header text
//   old size        4 bytes, little-endian
//   old checksum    4 bytes, little-endian, rotate-and-add (Checksum below)
//   command stream  up to the end of the file
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr std::string_view kMagic = "Patch1.0";
inline constexpr std::uint8_t kFlavourAlternating = 10;
inline constexpr std::uint8_t kFlavourTyped = 13;

enum class StreamForm { Alternating, Typed };

// Command type numbers of the format. Types 4 and 5 occur only in the typed form.
enum CommandType : std::uint8_t {
    Copy = 0,
    Insert = 1,
    Skip = 2,
    Replace = 3,
    InsertFrom = 4,
    ReplaceFrom = 5,
};

// Rotate-and-add checksum: rotate the 32-bit sum left by one bit, then add the byte.
std::uint32_t Checksum(const std::uint8_t* data, std::size_t size);
// The checksum of earlier bytes whose sum was `sum`, continued over these: the same as
// Checksum of all of them at once (the rotation does not distribute over the sum, so a
// long file can only be summed in pieces this way).
std::uint32_t ContinueChecksum(std::uint32_t sum, const std::uint8_t* data, std::size_t size);

}  // namespace engine
