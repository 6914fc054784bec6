/*
 * Appends the old bytes around each long literal run's position to the dictionary, clipped to the
 * old file and to kLargest in all.
 */
#include "engine/format/LiteralContext.h"

#include <algorithm>

namespace engine {

void LiteralContext::AddRun(std::uint64_t oldEnd, std::uint64_t length) {
    if (length < kShortestRun || bytes_.size() >= kLargest) return;
    std::uint64_t from = oldEnd > kBefore ? oldEnd - kBefore : 0;
    const std::uint64_t to = oldEnd >= oldSize_ ? oldSize_ : std::min(oldSize_, oldEnd + kAfter);
    // An overlapping piece starts where the last ended: with the last piece at 100..1124 and
    // oldEnd 1000, from becomes 488 and is moved to 1124.
    if (lastEnd_ != 0 && from >= lastStart_ && from < lastEnd_) from = lastEnd_;
    if (from >= to) return;
    const std::size_t room = kLargest - bytes_.size();
    const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(to - from, room));
    bytes_.insert(bytes_.end(), old_ + from, old_ + from + piece);
    lastStart_ = from;
    lastEnd_ = from + piece;
}

}  // namespace engine
