#include "engine/best/CopyChain.h"

#include <cstdint>
#include <iterator>
#include <map>

namespace engine::best {

void MarkCopyChain(const std::vector<Match>& matches, std::size_t from, std::vector<bool>& onChain) {
    const std::size_t n = matches.size();
    onChain.assign(n, false);
    constexpr std::size_t kNone = SIZE_MAX;
    std::vector<std::size_t> previous(n, kNone);
    // Best chain ending at an old position: end -> (chain length, last match). Kept as
    // a staircase: a larger end always has a strictly longer chain, so the best chain
    // that may precede a match is the entry with the largest end not after its source.
    std::map<std::size_t, std::pair<std::size_t, std::size_t>> stairs;
    std::size_t bestLength = 0;
    std::size_t bestLast = kNone;
    for (std::size_t k = 0; k < n; ++k) {
        const Match& m = matches[k];
        if (m.source < from) continue;
        std::size_t length = 1;
        auto after = stairs.upper_bound(m.source);
        if (after != stairs.begin()) {
            const auto& before = std::prev(after)->second;
            length = before.first + 1;
            previous[k] = before.second;
        }
        const std::size_t end = m.source + m.length;
        // Dominated by a chain that ends no later and is at least as long: nothing to add.
        auto at = stairs.upper_bound(end);
        if (at != stairs.begin() && std::prev(at)->second.first >= length) continue;
        // Entries from this end on that are no longer are dominated by this one.
        auto drop = stairs.lower_bound(end);
        while (drop != stairs.end() && drop->second.first <= length) drop = stairs.erase(drop);
        stairs[end] = {length, k};
        if (length > bestLength) {
            bestLength = length;
            bestLast = k;
        }
    }
    for (std::size_t k = bestLast; k != kNone; k = previous[k]) onChain[k] = true;
}

}  // namespace engine::best
