#pragma once
// The dictionary the literals section of a compact patch is packed against: pieces of
// the old file around each place where literal bytes are inserted. New text put into
// a file shares words and lines with what stands around it in the old version, so
// the literals pack smaller when the coder has seen those bytes (the tar of kernel
// headers of the test corpus: 34,974 bytes of literals alone, 28,453 with a window of
// 1 KiB around each place).
//
// Maker and reader build it the same way, from the old file and the positions the
// segments leave: for each literal run of kShortestRun bytes or more, in order, the
// old bytes
// from kBefore before to kAfter after the end of the previous segment (0 before the
// first), cut to the old file; a piece that overlaps the one before it and does not
// start before that one's start begins where that one ended. Pieces stop being added
// once the dictionary holds kLargest bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class LiteralContext {
public:
    static constexpr std::uint64_t kBefore = 512;
    static constexpr std::uint64_t kAfter = 512;
    // Shorter runs (a changed digit, a date) add little and cost time: on the tar pair
    // 44,306 bytes of patch with every run, 44,446 with runs of 16 bytes and more, and
    // a third less CPU in packing.
    static constexpr std::uint64_t kShortestRun = 16;
    // The coder takes its dictionary in at its start, in one step that a cancel cannot
    // interrupt (0.03-0.1 s per MiB here with the match finder the maker uses for
    // large dictionaries): it is kept to 2 MiB.
    static constexpr std::size_t kLargest = std::size_t{2} << 20;

    LiteralContext(const std::uint8_t* old, std::uint64_t oldSize) : old_(old), oldSize_(oldSize) {}

    // A literal run of `length` bytes begins while the end of the previous segment is
    // `oldEnd`.
    void AddRun(std::uint64_t oldEnd, std::uint64_t length);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    const std::uint8_t* old_;
    std::uint64_t oldSize_;
    std::vector<std::uint8_t> bytes_;
    std::uint64_t lastStart_ = 0;
    std::uint64_t lastEnd_ = 0;  // 0: no piece yet
};

}  // namespace engine
