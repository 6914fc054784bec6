#include "engine/best/CopyChain.h"

#include <cstdint>
#include <iterator>
#include <map>

namespace engine::best {

namespace {

// A chain is heavier when it holds more matches: every match on it is a Copy of one or
// two bytes instead of an extended command of three or more. Between chains of as many
// matches, the one that copies more bytes: it follows the file's own order rather
// than chance matches.
struct Weight {
    std::size_t matches = 0;
    std::size_t bytes = 0;
    auto operator<=>(const Weight&) const = default;
};

}  // namespace

void MarkCopyChain(const std::vector<Match>& matches, std::size_t from, std::vector<bool>& onChain) {
    const std::size_t n = matches.size();
    onChain.assign(n, false);
    constexpr std::size_t kNone = SIZE_MAX;
    std::vector<std::size_t> previous(n, kNone);
    // Best chain ending at an old position: end -> (chain weight, last match). Kept as
    // a staircase: a larger end always has a strictly heavier chain, so the best chain
    // that may precede a match is the entry with the largest end not after its source.
    std::map<std::size_t, std::pair<Weight, std::size_t>> stairs;
    Weight bestWeight{};
    std::size_t bestLast = kNone;
    for (std::size_t k = 0; k < n; ++k) {
        const Match& m = matches[k];
        if (m.source < from) continue;
        Weight weight{1, m.length};
        auto after = stairs.upper_bound(m.source);
        if (after != stairs.begin()) {
            const auto& before = std::prev(after)->second;
            weight = {before.first.matches + 1, before.first.bytes + m.length};
            previous[k] = before.second;
        }
        const std::size_t end = m.source + m.length;
        // Dominated by a chain that ends no later and is at least as long: nothing to add.
        auto at = stairs.upper_bound(end);
        if (at != stairs.begin() && std::prev(at)->second.first >= weight) continue;
        // Entries from this end on that are no longer are dominated by this one.
        auto drop = stairs.lower_bound(end);
        while (drop != stairs.end() && drop->second.first <= weight) drop = stairs.erase(drop);
        stairs[end] = {weight, k};
        if (weight > bestWeight) {
            bestWeight = weight;
            bestLast = k;
        }
    }
    for (std::size_t k = bestLast; k != kNone; k = previous[k]) onChain[k] = true;
}

}  // namespace engine::best
