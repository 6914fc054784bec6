#pragma once
// The run length measure of the engine: how many leading bytes two places share.
#include <cstddef>
#include <cstdint>

namespace engine {

// The number of leading positions k, 0 <= k < limit, at which a[k] equals b[k]:
// stops at the first difference or at the limit and never reads beyond the limit.
std::size_t RunLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit);

// The same measure in the shape the search reads it: old[oldStart + k] against
// newData[newStart + k].
inline std::size_t RunLength(const std::uint8_t* oldData, std::size_t oldStart, const std::uint8_t* newData,
                             std::size_t newStart, std::size_t limit) {
    return RunLength(oldData + oldStart, newData + newStart, limit);
}

}  // namespace engine
