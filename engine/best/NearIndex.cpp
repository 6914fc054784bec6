#include "engine/best/NearIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine::best {

namespace {

constexpr std::size_t kSeed = 8;
// One slot per indexed position of the window, fewer for a small old file.
constexpr unsigned kLargestSlotBits = 20;
constexpr unsigned kSmallestSlotBits = 8;

// Every second position is indexed, every fourth above 64 MiB of old file: a stretch
// of 9 (11) bytes or more has an indexed start. (Every position cost a fifth of the
// whole run on a 20 MB pair, for patches a few bytes smaller; every second one still
// took a sixth of the run on a 200 MB pair.)
std::size_t StepFor(std::size_t oldSize) { return oldSize > (std::size_t{64} << 20) ? 4 : 2; }

std::size_t RoundUp(std::size_t p, std::size_t step) { return (p + step - 1) / step * step; }

unsigned SlotBits(std::size_t oldSize) {
    unsigned bits = kSmallestSlotBits;
    while (bits < kLargestSlotBits && (std::size_t{1} << bits) * StepFor(oldSize) < oldSize) ++bits;
    return bits;
}

}  // namespace

std::size_t NearIndex::SlotOf(const std::uint8_t* at) const {
    std::uint64_t v;
    std::memcpy(&v, at, sizeof v);
    return static_cast<std::size_t>((v * 0x9E3779B97F4A7C15ull) >> (64 - slotBits_));
}

NearIndex::NearIndex(const std::uint8_t* old, std::size_t oldSize)
    : old_(old),
      oldSize_(oldSize),
      step_(StepFor(oldSize)),
      slotBits_(SlotBits(oldSize)),
      ahead_(oldSize >= kSeed ? std::size_t{1} << slotBits_ : 0, 0),
      behind_(ahead_.size(), 0) {
    MoveTo(0);
}

void NearIndex::MoveTo(std::size_t from) {
    if (ahead_.empty()) return;
    from_ = from;
    const std::size_t last = oldSize_ - kSeed + 1;  // positions with 8 bytes end here
    // The window ahead runs from `from` to `from + kWindow`. Positions are added in
    // increasing order, and an entry is only replaced once it lies behind the window:
    // each slot thus holds the nearest position ahead that is still in the window.
    const std::size_t end = std::min(last, from + kWindow);
    for (std::size_t p = RoundUp(std::max(indexedTo_, from), step_); p < end; p += step_) {
        std::uint32_t& slot = ahead_[SlotOf(old_ + p)];
        if (slot == 0 || slot - 1 < from_) slot = static_cast<std::uint32_t>(p + 1);
    }
    indexedTo_ = std::max(indexedTo_, end);
    // Behind, the latest position wins: the nearest one.
    const std::size_t behindEnd = std::min(last, from);
    for (std::size_t p = RoundUp(std::max(behindTo_, from > kWindow ? from - kWindow : 0), step_); p < behindEnd;
         p += step_) {
        behind_[SlotOf(old_ + p)] = static_cast<std::uint32_t>(p + 1);
    }
    behindTo_ = std::max(behindTo_, behindEnd);
}

std::size_t NearIndex::Find(const std::uint8_t* at) const {
    if (ahead_.empty()) return SIZE_MAX;
    const std::uint32_t slot = ahead_[SlotOf(at)];
    if (slot == 0 || slot - 1 < from_) return SIZE_MAX;
    return slot - 1;
}

std::size_t NearIndex::FindBehind(const std::uint8_t* at) const {
    if (behind_.empty()) return SIZE_MAX;
    const std::uint32_t slot = behind_[SlotOf(at)];
    if (slot == 0 || slot - 1 >= from_ || from_ - (slot - 1) > kWindow) return SIZE_MAX;
    return slot - 1;
}

}  // namespace engine::best
