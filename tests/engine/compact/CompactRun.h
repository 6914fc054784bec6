#pragma once
// Short ways to make and apply compact patches in tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/creation/EngineRun.h"

namespace engine::compact::testing {

using engine::testing::Bytes;
using engine::testing::Cat;
using engine::testing::Range;
using engine::testing::Slice;

// The whole compact patch for two buffers, with target name "new.bin".
Bytes MakeCompact(const Bytes& old, const Bytes& neu);

// The new file the patch makes of `old`, or nothing, with the reason in `error`.
std::optional<Bytes> ApplyCompact(const Bytes& patch, const Bytes& old, std::string* error = nullptr);

}  // namespace engine::compact::testing
