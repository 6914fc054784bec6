#pragma once
// A quick answer for the slow mode's window scans: can the 4-byte word at a position
// of a literal block occur anywhere in the old-file windows the block coder searches?
//
// The block coder only uses matches of at least 4 bytes, so when the word occurs in
// none of its windows the scan can be skipped: it could find nothing usable. The
// answer may be a false "maybe" (then the scan runs and finds nothing) but never a
// false "no". Without it, every position of a literal block made of old data that lies
// outside the windows costs a scan of up to 131070 old positions.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class WindowWordFilter {
public:
    // The windows for half-width u around old position c are
    //   [0, min(u + 1, c - u))  [c - u, c + u]  [max(c + u, oldSize - u), oldSize)
    // (clipped to the file). Words starting in them lie in [0, u], [c - u, c + u] or
    // [oldSize - u, oldSize), which is what the filter keeps, per width.
    WindowWordFilter(const std::uint8_t* oldData, std::size_t oldSize);

    // False only when `word` starts at no position of the windows of (c, u).
    bool MayOccur(std::uint32_t word, std::size_t c, std::size_t u);

private:
    static constexpr unsigned kBits = 20;
    static constexpr std::size_t kSlots = std::size_t{1} << kBits;

    struct Width {
        std::size_t u = 0;
        bool ready = false;
        std::unique_ptr<std::uint8_t[]> ends;      // bit per slot: words of [0, u] and [oldSize - u, oldSize)
        std::unique_ptr<std::uint16_t[]> near;     // count per slot: words of the sliding window [lo, hi)
        std::size_t lo = 0;
        std::size_t hi = 0;
    };

    static std::uint32_t Slot(std::uint32_t word) { return (word * 0x9E3779B1u) >> (32 - kBits); }
    Width& For(std::size_t u);
    void Prepare(Width& width);
    void Slide(Width& width, std::size_t lo, std::size_t hi);
    std::uint32_t WordAt(std::size_t p) const;

    const std::uint8_t* old_;
    std::size_t oldSize_;
    std::size_t lastWord_;  // one past the last position where a whole word starts
    Width widths_[2];
};

}  // namespace engine
