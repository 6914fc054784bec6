#pragma once
// Short ways to make --best patches in tests.
#include <cstdint>
#include <vector>

namespace engine::best::testing {

using Bytes = std::vector<std::uint8_t>;

// The whole --best image for two buffers, with target name "new.bin".
Bytes MakeBest(const Bytes& old, const Bytes& neu);

// `size` random bytes drawn from first .. last: disjoint ranges make files that share
// no byte by chance.
Bytes Random(std::size_t size, std::uint8_t first, std::uint8_t last, unsigned seed);

Bytes Cat(std::initializer_list<Bytes> parts);
Bytes Slice(const Bytes& b, std::size_t from, std::size_t to);

}  // namespace engine::best::testing
