#pragma once
// A compact text listing of a patch image's command stream, for readable tests:
//   C100   Copy of 100 bytes          S31   Skip of 31 bytes
//   I5     Insert of 5 bytes          R3    Replace of 3 bytes
//   IF50@200  InsertFrom of 50 bytes from old offset 200
//   RF7@10    ReplaceFrom of 7 bytes from old offset 10
//   T895   tail command followed by 895 bytes
// Commands are separated by single spaces. Decoding uses the patch reader.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

// The listing, or "error: ..." when the image cannot be decoded.
std::string ListStream(const std::vector<std::uint8_t>& image);
std::string ListStream(const std::uint8_t* image, std::size_t size);

}  // namespace engine::testing
