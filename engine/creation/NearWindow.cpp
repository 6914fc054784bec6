#include "engine/creation/NearWindow.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kSeed = 8;
constexpr unsigned kLargestSlotBits = 20;
constexpr unsigned kSmallestSlotBits = 8;

std::size_t RoundUp(std::size_t p, std::size_t step) { return (p + step - 1) / step * step; }

// One slot per indexed position of the window, fewer for a small old file.
unsigned SlotBits(std::size_t oldSize, std::size_t step) {
    unsigned bits = kSmallestSlotBits;
    while (bits < kLargestSlotBits && (std::size_t{1} << bits) * step < std::min(oldSize, 2 * NearWindow::kWindow)) {
        ++bits;
    }
    return bits;
}

}  // namespace

NearWindow::NearWindow(const std::uint8_t* old, std::size_t oldSize, std::size_t everyFourthAbove)
    : old_(old),
      oldSize_(oldSize),
      step_(oldSize > everyFourthAbove ? 4 : 2),
      slotBits_(SlotBits(oldSize, step_)),
      ahead_(oldSize >= kSeed ? std::size_t{1} << slotBits_ : 0, 0),
      behind_(ahead_.size(), 0) {
    MoveTo(0);
}

std::size_t NearWindow::SlotOf(const std::uint8_t* at) const {
    std::uint64_t v;
    std::memcpy(&v, at, sizeof v);
    return static_cast<std::size_t>((v * 0x9E3779B97F4A7C15ull) >> (64 - slotBits_));
}

void NearWindow::MoveTo(std::size_t from) {
    if (ahead_.empty()) return;
    from_ = std::max(from_, from);
    const std::size_t last = oldSize_ - kSeed + 1;  // positions with 8 bytes end here
    // Positions are added in increasing order, and an entry is only replaced once it
    // lies behind the window: each slot holds the nearest position still ahead.
    const std::size_t end = std::min(last, from_ + kWindow);
    for (std::size_t p = RoundUp(std::max(aheadTo_, from_), step_); p < end; p += step_) {
        std::uint64_t& slot = ahead_[SlotOf(old_ + p)];
        if (slot == 0 || slot - 1 < from_) slot = p + 1;
    }
    aheadTo_ = std::max(aheadTo_, end);
    // Behind, the latest position wins: the nearest one.
    const std::size_t behindEnd = std::min(last, from_);
    for (std::size_t p = RoundUp(std::max(behindTo_, from_ > kWindow ? from_ - kWindow : 0), step_); p < behindEnd;
         p += step_) {
        behind_[SlotOf(old_ + p)] = p + 1;
    }
    behindTo_ = std::max(behindTo_, behindEnd);
}

std::size_t NearWindow::Ahead(const std::uint8_t* at) const {
    if (ahead_.empty()) return SIZE_MAX;
    const std::uint64_t slot = ahead_[SlotOf(at)];
    if (slot == 0 || slot - 1 < from_) return SIZE_MAX;
    return static_cast<std::size_t>(slot - 1);
}

std::size_t NearWindow::Behind(const std::uint8_t* at) const {
    if (behind_.empty()) return SIZE_MAX;
    const std::uint64_t slot = behind_[SlotOf(at)];
    if (slot == 0 || slot - 1 >= from_ || from_ - (slot - 1) > kWindow) return SIZE_MAX;
    return static_cast<std::size_t>(slot - 1);
}

}  // namespace engine
