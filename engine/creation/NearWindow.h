#pragma once
// Two small indexes of the old file around a place in it (the window's start, where
// the new file is being matched against the old one): for each hash of 8 bytes, the
// nearest position at or after that place, and the nearest one before it, within
// kWindow bytes either side.
//
// The makers' main indexes keep only the last few positions of a string; a string that
// occurs all over the old file (a line of source text, a field of an archive's header)
// then comes back with far places only, and a far source costs bytes to name. Yet the
// place wanted most is the nearest one ahead: the file going on after an edit. Next
// come the places just behind (a line repeated from the lines above). Every second
// position is indexed, every fourth above a size the maker chooses: a stretch of 9
// (11) bytes or more has an indexed start.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class NearWindow {
public:
    // 2 MiB: a few sources within it are found nowhere else, and one within 4 MiB of
    // the old position takes a byte fewer than one further off in the first format.
    // (On the tar pair of the test corpus, --best: 256 KiB gave 68,433 bytes, 1 MiB
    // 68,363, 2 MiB 68,193; 4 MiB made libcrypto 5% larger.)
    static constexpr std::size_t kWindow = std::size_t{2} << 20;

    // Indexes every fourth position instead of every second when the old file is
    // larger than `everyFourthAbove` bytes.
    NearWindow(const std::uint8_t* old, std::size_t oldSize, std::size_t everyFourthAbove);

    // Moves the window to begin at `from`; `from` never decreases.
    void MoveTo(std::size_t from);
    std::size_t From() const { return from_; }

    // The nearest indexed position at or after the window's start whose hash is that
    // of the 8 bytes at `at`, or SIZE_MAX. A candidate only: the caller compares bytes.
    std::size_t Ahead(const std::uint8_t* at) const;
    // The nearest one before the window's start, at most kWindow before it, or SIZE_MAX.
    std::size_t Behind(const std::uint8_t* at) const;

private:
    std::size_t SlotOf(const std::uint8_t* at) const;

    const std::uint8_t* old_;
    std::size_t oldSize_;
    std::size_t step_;  // every step_-th position is indexed
    unsigned slotBits_;
    std::size_t from_ = 0;
    std::size_t aheadTo_ = 0;   // positions before this one are in the ahead table
    std::size_t behindTo_ = 0;  // positions before this one are in the behind table
    std::vector<std::uint64_t> ahead_;   // position + 1, or 0
    std::vector<std::uint64_t> behind_;  // position + 1, or 0
};

}  // namespace engine
