#pragma once
// Short ways to make --best patches in tests.
#include <cstdint>
#include <vector>

#include "tests/engine/creation/EngineRun.h"

namespace engine::best::testing {

using engine::testing::Bytes;

// The whole --best image for two buffers, with target name "new.bin".
Bytes MakeBest(const Bytes& old, const Bytes& neu);

// Random bytes from a range, and joining and cutting buffers: the engine tests' own.
using engine::testing::Cat;
using engine::testing::Range;
using engine::testing::Slice;

}  // namespace engine::best::testing
