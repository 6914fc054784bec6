#pragma once
// A second reader of typed-form patches, written straight from the format's layouts
// and sharing no code with the engine's reader: a stream the --best writer makes must
// read the same through both. It trusts nothing: every field is checked against the
// data it has, and anything out of place fails the read.
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::best::testing {

// The new file the patch makes from `old`, or nothing when the patch is not a
// well-formed typed-form patch for `old`.
std::optional<std::vector<std::uint8_t>> PlainReplay(const std::vector<std::uint8_t>& patch,
                                                     const std::vector<std::uint8_t>& old);

}  // namespace engine::best::testing
