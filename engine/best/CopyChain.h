#pragma once
// Which matches the patch reader reaches by moving forward through the old file.
//
// The reader's old position never moves back. A match taken with Copy (after a Skip,
// if its source lies ahead) costs one or two bytes and leaves the old position at the
// match's end; any other match needs an InsertFrom or ReplaceFrom of three to eleven
// bytes. The chain is a set of matches whose sources, in new-file order, follow each
// other without overlapping in the old file: matches that can all be copies. Of all
// such chains it is the one with the most matches, and of those the one that copies
// the most bytes. A moved block then costs one extended command instead of sending
// the old position past everything behind it.
#include <cstddef>
#include <vector>

#include "engine/best/MatchFinder.h"

namespace engine::best {

// Marks the matches of the best chain that starts at or after old position `from`:
// onChain[k] is true for match k. `matches` are in new-file order.
void MarkCopyChain(const std::vector<Match>& matches, std::size_t from, std::vector<bool>& onChain);

}  // namespace engine::best
