/*
 * Answers, for the block coder's window scans, whether a 4-byte word can start in the old-file
 * windows around position c with half-width u. Up to two widths are kept. For each, Prepare marks
 * the words at both file ends once in a bitset, and Slide keeps per-slot counts for the middle
 * range, moving it by its edges as c changes. Words are hashed to 2^20 slots, so a collision only
 * yields a false "maybe".
 */
#include "engine/creation/WindowWordFilter.h"

#include <algorithm>
#include <cstring>

namespace engine {

WindowWordFilter::WindowWordFilter(const std::uint8_t* oldData, std::size_t oldSize)
    : old_(oldData), oldSize_(oldSize), lastWord_(oldSize >= 4 ? oldSize - 3 : 0) {}

std::uint32_t WindowWordFilter::WordAt(std::size_t p) const {
    std::uint32_t w;
    std::memcpy(&w, old_ + p, 4);
    return w;
}

// Slot 0 takes the first width and keeps it; every later new width overwrites slot 1 and rebuilds
// its tables.
WindowWordFilter::Width& WindowWordFilter::For(std::size_t u) {
    for (Width& width : widths_) {
        if (width.ready && width.u == u) return width;
    }
    Width& width = widths_[widths_[0].ready ? 1 : 0];
    width.u = u;
    Prepare(width);
    return width;
}

void WindowWordFilter::Prepare(Width& width) {
    // Tables are allocated on first use and zeroed for reuse; together with lo = hi = 0 below, the
    // counts then describe an empty window.
    if (!width.ends) {
        width.ends = std::make_unique<std::uint8_t[]>(kSlots / 8);
        width.near = std::make_unique<std::uint16_t[]>(kSlots);
    } else {
        std::memset(width.ends.get(), 0, kSlots / 8);
        std::memset(width.near.get(), 0, kSlots * sizeof(std::uint16_t));
    }
    auto mark = [&](std::size_t from, std::size_t to) {
        for (std::size_t p = from; p < to; ++p) {
            const std::uint32_t s = Slot(WordAt(p));
            width.ends[s >> 3] |= static_cast<std::uint8_t>(1u << (s & 7));
        }
    };
    mark(0, std::min(width.u + 1, lastWord_));
    // For oldSize 100 and u 10, the two calls mark the words starting at 0 to 10 and at 90 to 96.
    mark(oldSize_ > width.u ? std::min(oldSize_ - width.u, lastWord_) : 0, lastWord_);
    width.lo = width.hi = 0;
    width.ready = true;
}

void WindowWordFilter::Slide(Width& width, std::size_t lo, std::size_t hi) {
    auto add = [&](std::size_t from, std::size_t to) {
        for (std::size_t p = from; p < to; ++p) ++width.near[Slot(WordAt(p))];
    };
    auto remove = [&](std::size_t from, std::size_t to) {
        for (std::size_t p = from; p < to; ++p) --width.near[Slot(WordAt(p))];
    };
    // Overlapping windows change only at their edges, so moving c by one adds one word and removes
    // one.
    if (hi <= width.lo || lo >= width.hi) {
        // No overlap: empty the window and fill it anew.
        remove(width.lo, width.hi);
        add(lo, hi);
    } else {
        if (lo < width.lo) add(lo, width.lo);
        if (lo > width.lo) remove(width.lo, lo);
        if (hi > width.hi) add(width.hi, hi);
        if (hi < width.hi) remove(hi, width.hi);
    }
    width.lo = lo;
    width.hi = hi;
}

bool WindowWordFilter::MayOccur(std::uint32_t word, std::size_t c, std::size_t u) {
    if (lastWord_ == 0) return false;
    Width& width = For(u);
    const std::uint32_t s = Slot(word);
    if ((width.ends[s >> 3] >> (s & 7)) & 1) return true;
    // At most 2u + 1 <= 65535 positions are counted at once, so a count never overflows.
    const std::size_t lo = std::min(c > u ? c - u : 0, lastWord_);
    const std::size_t hi = std::min(c + u + 1, lastWord_);
    if (lo != width.lo || hi != width.hi) Slide(width, lo, hi);
    return width.near[s] != 0;
}

}  // namespace engine
