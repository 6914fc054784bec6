#pragma once
// Packing one section of a compact patch: a raw LZMA2 stream (liblzma) with settings
// chosen for what the section holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/creation/ProgressSink.h"
#include "engine/format/CompactHeader.h"

namespace engine::compact {

// LZMA's literal context: lc bits of the previous byte, lp bits of the position;
// pb bits of the position for matches. niceLength: a match this long is taken
// without looking for a longer one.
struct CoderSettings {
    std::uint32_t lc = 0;
    std::uint32_t lp = 0;
    std::uint32_t pb = 0;
    std::uint32_t niceLength = 273;
    std::uint32_t depth = 0;  // 0: the match finder's default
    bool stored = false;      // LZMA2's uncompressed chunks only: for bytes that do not pack
};

// The settings for a section of this kind; `text`: the new file packs like text,
// `random`: it hardly packs at all.
CoderSettings SettingsFor(SectionKind kind, bool text, bool random);

// The coder byte of the smallest dictionary that holds `rawSize` bytes, at least
// 4 KiB and at most `largest` (itself at most 64 MiB).
std::uint8_t CoderByteFor(std::uint64_t rawSize, std::uint64_t largest);

// The largest dictionary for a pair with this old file: the coder takes about 11.5
// times its dictionary in memory, and the whole run stays within old + new + 6 x old
// + 64 MiB.
std::uint64_t LargestDictionary(std::uint64_t oldSize);

enum class PackOutcome { Packed, Cancelled, Failed };

// Packs `raw` into `packed` and fills the entry's sizes and coder byte; the
// coder first sees `preset` (may be empty), which the reader gives it the same way.
// Reports progress as `done` + the bytes packed so far out of `total`, and asks for
// a cancel between pieces of the input.
PackOutcome PackSection(const std::vector<std::uint8_t>& raw, const std::vector<std::uint8_t>& preset,
                        const CoderSettings& settings, std::uint64_t largestDictionary, SectionEntry& entry,
                        std::vector<std::uint8_t>& packed, ProgressSink& sink, std::uint64_t done,
                        std::uint64_t total);

}  // namespace engine::compact
