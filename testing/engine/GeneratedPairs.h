#pragma once
// Generated pairs of old and new files for round-trip tests and benchmarks: an old
// file of a chosen kind of content, and a new file made from it by a chosen kind of
// edit. Deterministic for a given seed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

enum class Content {
    Random,  // uniform random bytes: short chance matches only
    Text,    // words of a small vocabulary: many short matches everywhere
    Sparse,  // mostly zero bytes with a few others: long equal runs, adversarial for scans
};

enum class Edit {
    None,        // new = old
    Insertions,  // short runs of new bytes inserted every so often
    Deletions,   // short runs of old bytes dropped
    InPlace,     // short runs of old bytes overwritten, sizes equal
    Moves,       // neighbouring blocks swapped
    Mixed,       // all of the above
    Truncate,    // new = the first half of old
    Append,      // new = old followed by new content
    Unrelated,   // new shares nothing but chance with old
};

struct PairRecipe {
    std::size_t size = 0;        // size of the old file
    Content content = Content::Random;
    Edit edit = Edit::None;
    std::size_t editEvery = 4096;  // average distance between edits
    std::uint32_t seed = 1;
};

struct GeneratedPair {
    std::vector<std::uint8_t> oldData;
    std::vector<std::uint8_t> newData;
    // What the edits put into the new file that the old file does not hold, in bits:
    // the random choices made after the old file was made (fresh content, and where
    // and how long each edit is). No patch of this pair can be shorter than this,
    // short of knowing the generator itself.
    double freshBits = 0;
};

GeneratedPair MakePair(const PairRecipe& recipe);

// "Random/Mixed/65536/seed 3", for test names and messages.
std::string Describe(const PairRecipe& recipe);

// `size` bytes of the given content.
std::vector<std::uint8_t> MakeContent(Content content, std::size_t size, std::uint64_t seed);

}  // namespace engine::testing
