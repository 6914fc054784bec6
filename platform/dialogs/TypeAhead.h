#pragma once
// Finding an entry of the list by typing the first letters of its name: the letters
// typed within a short pause of each other make up the text searched for; after a
// longer pause the next letter starts a new search. Typing the same letter again and
// again steps through the names that begin with it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/FolderListing.h"

namespace os::detail {

// A pause longer than this (milliseconds) starts a new search.
inline constexpr std::uint32_t kTypeAheadPauseMs = 1000;

class TypeAhead {
public:
    // Adds what a key typed at time `now` (message time, milliseconds).
    void Type(std::string_view text, std::uint32_t now);
    // Takes the last character back; false when there was nothing to take.
    bool Backspace();
    void Clear() { typed_.clear(); }
    // The text searched for; empty when no search is under way.
    const std::string& Typed() const { return typed_; }
    // Whether the pause after the last key has run out at `now`.
    bool Expired(std::uint32_t now) const;

    // The entry the typed text leads to, from the selected one on (`selected` itself
    // first, then the ones after it, then from the top); -1 when none begins with it.
    int Find(const std::vector<FolderEntry>& entries, int selected) const;

private:
    std::string typed_;
    std::uint32_t last_ = 0;
};

}  // namespace os::detail
