#pragma once
// The two files the engine compares, both held whole in memory and never copied.
#include <cstddef>
#include <cstdint>

namespace engine {

struct FilePair {
    const std::uint8_t* oldData = nullptr;
    std::size_t oldSize = 0;
    const std::uint8_t* newData = nullptr;
    std::size_t newSize = 0;
};

}  // namespace engine
