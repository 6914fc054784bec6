#pragma once
// File names in the order people read them: a run of digits counts by its value
// (file9 before file10), and letters are compared without regard to letter case or
// accents first (é beside e, Ä beside a), so that non-ASCII names do not all come
// first or last. Accents, then letter case, then leading zeros, then the bytes break
// the remaining ties, so that the order is total and stable.
//
// Letters of the Latin-1 and Latin Extended-A blocks fold to their base letter,
// Greek and Cyrillic capitals to their small letters; every other character counts
// by its code point, and a byte that starts no valid UTF-8 sequence comes after all
// of them.
#include <string_view>

namespace os::detail {

// Negative when a comes first, positive when b does, 0 only for equal bytes.
int CompareNames(std::string_view a, std::string_view b);

inline bool NameLess(std::string_view a, std::string_view b) {
    return CompareNames(a, b) < 0;
}

// Whether `name` begins with `prefix`, letter case and accents aside (what a user
// typing the first letters of a name means).
bool StartsLike(std::string_view name, std::string_view prefix);

}  // namespace os::detail
