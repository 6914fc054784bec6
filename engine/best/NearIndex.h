#pragma once
// Two small indexes of the old file around the expected old position: for each hash
// of 8 bytes, the nearest position at or after that old position, and the nearest one
// before it.
//
// The main index keeps only the last few positions of a string; a string that occurs
// all over the old file (a line of source text, a field of an archive header) then
// comes back with far places only. Yet the place that is wanted most is the nearest
// one ahead of the reader's old position: the file going on after an edit, reached
// with a Skip and a Copy. Next come the places just behind it, which an InsertFrom
// reaches with a short backward offset (a line repeated from the lines above). This
// index answers both for windows of kWindow bytes on either side, for every second
// (above 64 MiB of old file every fourth) position.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::best {

class NearIndex {
public:
    // 2 MiB: a few sources within it are found nowhere else, and one within 4 MiB of
    // the old position takes a byte fewer than one further off. (On the tar pair of
    // the test corpus 256 KiB gave 68,433 bytes, 1 MiB 68,363, 2 MiB 68,193; 4 MiB made
    // libcrypto 5% larger.)
    static constexpr std::size_t kWindow = std::size_t{2} << 20;

    NearIndex(const std::uint8_t* old, std::size_t oldSize);

    // Moves the window to begin at `from`; positions before it are forgotten. `from`
    // never decreases.
    void MoveTo(std::size_t from);

    // The nearest indexed position at or after the window's start whose hash is that
    // of the 8 bytes at `at`, or SIZE_MAX. A candidate only: the caller compares bytes.
    std::size_t Find(const std::uint8_t* at) const;

    // The nearest position before the window's start (and at most kWindow before it)
    // whose hash is that of the 8 bytes at `at`, or SIZE_MAX.
    std::size_t FindBehind(const std::uint8_t* at) const;

private:
    std::size_t SlotOf(const std::uint8_t* at) const;

    const std::uint8_t* old_;
    std::size_t oldSize_;
    std::size_t step_;  // every step_-th position is indexed
    unsigned slotBits_;
    std::size_t from_ = 0;
    std::size_t indexedTo_ = 0;  // positions before this one are in the ahead table
    std::size_t behindTo_ = 0;   // positions before this one are in the behind table
    std::vector<std::uint32_t> ahead_;   // position + 1, or 0
    std::vector<std::uint32_t> behind_;  // position + 1, or 0
};

}  // namespace engine::best
