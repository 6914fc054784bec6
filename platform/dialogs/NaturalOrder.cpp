#include "platform/dialogs/NaturalOrder.h"

#include <cstdint>

#include "platform/gdi/Utf8.h"

namespace os::detail {

namespace {

// A character reduced to what decides the order first (its base letter, small), and
// the two marks that only break ties.
struct Folded {
    char32_t primary = 0;
    std::uint8_t accent = 0;
    std::uint8_t upper = 0;
};

// U+00C0 to U+00FF: the base letter of each, '*' where there is no letter (the
// multiplication and division signs). A capital base letter marks a capital.
constexpr char kLatin1[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo*ouuuuyty";
// U+0100 to U+017F, the same way.
constexpr char kLatinExtendedA[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTt"
    "UuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(sizeof kLatin1 - 1 == 64 && sizeof kLatinExtendedA - 1 == 128);

Folded FromTable(char base) {
    if (base >= 'A' && base <= 'Z') return Folded{static_cast<char32_t>(base - 'A' + 'a'), 1, 1};
    return Folded{static_cast<char32_t>(base), 1, 0};
}

Folded Fold(char32_t c) {
    if (c >= 'A' && c <= 'Z') return Folded{c - 'A' + 'a', 0, 1};
    if (c < 0xC0) return Folded{c, 0, 0};
    if (c <= 0xFF && kLatin1[c - 0xC0] != '*') return FromTable(kLatin1[c - 0xC0]);
    if (c >= 0x100 && c <= 0x17F) return FromTable(kLatinExtendedA[c - 0x100]);
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return Folded{c + 0x20, 0, 1};  // Greek capitals
    if (c == 0x3C2) return Folded{0x3C3, 1, 0};                                  // final sigma
    if (c >= 0x410 && c <= 0x42F) return Folded{c + 0x20, 0, 1};                 // Cyrillic capitals
    if (c >= 0x400 && c <= 0x40F) return Folded{c + 0x50, 0, 1};
    return Folded{c, 0, 0};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One step of a name: a run of digits, or one character.
struct Token {
    bool number = false;
    std::string_view digits;  // the run without its leading zeros
    int zeros = 0;
    Folded ch;
};

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}
    bool Done() const { return at_ >= s_.size(); }

    // The next character, folded.
    Folded NextChar() {
        std::size_t used = 1;
        const char32_t c = DecodeChar(s_.data() + at_, s_.size() - at_, &used);
        const bool invalid = used == 1 && static_cast<unsigned char>(s_[at_]) >= 0x80;
        at_ += used;
        // Bytes that are no text come after every character.
        if (invalid) return Folded{0x110000 + c, 0, 0};
        return Fold(c);
    }

    Token Next() {
        Token t;
        if (!IsDigit(s_[at_])) {
            t.ch = NextChar();
            return t;
        }
        t.number = true;
        while (at_ < s_.size() && s_[at_] == '0') {
            ++at_;
            ++t.zeros;
        }
        const std::size_t from = at_;
        while (at_ < s_.size() && IsDigit(s_[at_])) ++at_;
        t.digits = s_.substr(from, at_ - from);
        // "000" is the number 0 written with two leading zeros.
        if (t.digits.empty()) {
            t.digits = "0";
            --t.zeros;
        }
        return t;
    }

private:
    std::string_view s_;
    std::size_t at_ = 0;
};

int Sign(long long v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// The order of two tokens by their first level alone.
int ComparePrimary(const Token& a, const Token& b) {
    if (a.number && b.number) {
        if (a.digits.size() != b.digits.size()) return a.digits.size() < b.digits.size() ? -1 : 1;
        return Sign(a.digits.compare(b.digits));
    }
    // A number stands where its first digit would.
    const char32_t pa = a.number ? U'0' : a.ch.primary;
    const char32_t pb = b.number ? U'0' : b.ch.primary;
    return Sign(static_cast<long long>(pa) - static_cast<long long>(pb));
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b) {
    Reader ra(a);
    Reader rb(b);
    // The first difference of each tie-breaking level, in the order they weigh.
    int accent = 0;
    int upper = 0;
    int zeros = 0;
    while (!ra.Done() && !rb.Done()) {
        const Token ta = ra.Next();
        const Token tb = rb.Next();
        if (const int primary = ComparePrimary(ta, tb); primary != 0) return primary;
        if (ta.number) {
            if (zeros == 0) zeros = Sign(ta.zeros - tb.zeros);
            continue;
        }
        if (accent == 0) accent = Sign(ta.ch.accent - tb.ch.accent);
        // Small letters before capitals.
        if (upper == 0) upper = Sign(ta.ch.upper - tb.ch.upper);
    }
    if (!ra.Done() || !rb.Done()) return ra.Done() ? -1 : 1;
    if (accent != 0) return accent;
    if (upper != 0) return upper;
    if (zeros != 0) return zeros;
    return Sign(a.compare(b));
}

bool StartsLike(std::string_view name, std::string_view prefix) {
    Reader rn(name);
    Reader rp(prefix);
    while (!rp.Done()) {
        if (rn.Done() || rn.NextChar().primary != rp.NextChar().primary) return false;
    }
    return true;
}

}  // namespace os::detail
