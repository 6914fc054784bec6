#include "platform/dialogs/TypeAhead.h"

#include "platform/dialogs/NaturalOrder.h"
#include "platform/gdi/Utf8.h"

namespace os::detail {

namespace {

// The first character of valid or invalid text, and its length in bytes.
std::size_t FirstCharLength(std::string_view s) {
    std::size_t used = 1;
    DecodeChar(s.data(), s.size(), &used);
    return used;
}

// The typed text is one character typed more than once ("aaa").
bool OneRepeatedChar(std::string_view s) {
    const std::size_t n = FirstCharLength(s);
    if (s.size() <= n || s.size() % n != 0) return false;
    for (std::size_t i = n; i < s.size(); i += n) {
        if (s.substr(i, n) != s.substr(0, n)) return false;
    }
    return true;
}

int Search(const std::vector<FolderEntry>& entries, std::string_view prefix, int from) {
    const int count = static_cast<int>(entries.size());
    for (int step = 0; step < count; ++step) {
        const int i = (from + step) % count;
        if (StartsLike(entries[static_cast<std::size_t>(i)].name, prefix)) return i;
    }
    return -1;
}

}  // namespace

void TypeAhead::Type(std::string_view text, std::uint32_t now) {
    if (Expired(now)) typed_.clear();
    typed_.append(text);
    last_ = now;
}

bool TypeAhead::Backspace() {
    if (typed_.empty()) return false;
    std::size_t boundary = 0;
    for (std::size_t i = 0; i < typed_.size(); i += FirstCharLength(std::string_view(typed_).substr(i))) boundary = i;
    typed_.erase(boundary);
    return true;
}

bool TypeAhead::Expired(std::uint32_t now) const {
    return now - last_ > kTypeAheadPauseMs;
}

int TypeAhead::Find(const std::vector<FolderEntry>& entries, int selected) const {
    if (typed_.empty() || entries.empty()) return -1;
    const int from = selected < 0 ? 0 : selected;
    if (const int found = Search(entries, typed_, from); found >= 0) return found;
    // "aaa" with no name beginning so: the next name after the selected one that
    // begins with "a".
    if (OneRepeatedChar(typed_)) {
        const std::string_view first = std::string_view(typed_).substr(0, FirstCharLength(typed_));
        return Search(entries, first, selected < 0 ? 0 : (selected + 1) % static_cast<int>(entries.size()));
    }
    return -1;
}

}  // namespace os::detail
