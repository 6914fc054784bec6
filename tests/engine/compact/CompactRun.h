#pragma once
// Short ways to make and apply compact patches in tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/format/CompactHeader.h"
#include "tests/engine/creation/EngineRun.h"

namespace engine::compact::testing {

using engine::testing::Bytes;
using engine::testing::Cat;
using engine::testing::Range;
using engine::testing::Slice;

// The whole compact patch for two buffers, with target name "new.bin" or the name of
// `newPath`.
Bytes MakeCompact(const Bytes& old, const Bytes& neu, const std::string& newPath = "folder/new.bin");

// The new file the patch makes of `old`, or nothing, with the reason in `error`.
std::optional<Bytes> ApplyCompact(const Bytes& patch, const Bytes& old, std::string* error = nullptr);

// A compact patch taken apart, so that a test can change its header or its body and
// put it together again: with the patch's check (or in version 1 the header's digest)
// written anew, a change reaches the check it is meant for instead.
struct CompactParts {
    CompactHeader header;
    Bytes body;  // the packed sections, one after the other
};

// `patch` must be one the reader takes.
CompactParts TakeApart(const Bytes& patch);

// The patch of `parts`, in the version its header names: version 2 sealed with its
// check; version 1 (which only tests still write, for the reader of old patches) with
// its body's and header's digests.
Bytes PutTogether(const CompactParts& parts);

// Writes the check of a version 2 patch anew after a test changed a byte of it in
// place; `headerSize` includes the check.
void Reseal(Bytes& patch, std::size_t headerSize);

}  // namespace engine::compact::testing
