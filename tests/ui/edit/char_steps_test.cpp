// Character steps over byte text: every position lies between whole characters as
// the drawing layer decodes them (valid UTF-8 sequences, or single other bytes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/edit/CharSteps.h"

namespace ui::test {
namespace {

// The boundaries NextCharPos walks through from 0 to the end.
std::vector<std::int32_t> Boundaries(const std::string& text) {
    std::vector<std::int32_t> out{0};
    for (std::int32_t at = 0; at < static_cast<std::int32_t>(text.size());) {
        at = NextCharPos(text, at);
        out.push_back(at);
    }
    return out;
}

TEST(CharSteps, BoundariesOfMixedText) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::int32_t> boundaries;
    };
    const std::vector<Case> cases = {
        {"ascii", "abc", {0, 1, 2, 3}},
        {"two-byte", "a\xC3\xA9z", {0, 1, 3, 4}},
        {"three-byte euro", "\xE2\x82\xAC!", {0, 3, 4}},
        {"four-byte", "\xF0\x9F\x98\x80x", {0, 4, 5}},
        {"stray continuation", "a\xA9z", {0, 1, 2, 3}},
        {"lead without its tail", "\xC3z", {0, 1, 2}},
        {"cut-off sequence at the end", "x\xE2\x82", {0, 1, 2, 3}},
        {"overlong form", "\xC0\xAF", {0, 1, 2}},
        {"surrogate", "\xED\xA0\x80", {0, 1, 2, 3}},
        {"empty", "", {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Boundaries(c.text), c.boundaries) << c.name;
        // Stepping back retraces the same boundaries.
        std::vector<std::int32_t> back{static_cast<std::int32_t>(c.text.size())};
        for (std::int32_t at = back.back(); at > 0;) {
            at = PrevCharPos(c.text, at);
            back.insert(back.begin(), at);
        }
        EXPECT_EQ(back, c.boundaries) << c.name;
    }
}

TEST(CharSteps, SnappingCountingAndClamping) {
    const std::string t = "a\xE2\x82\xAC" "b";  // a, euro (3 bytes), b
    // Inside the euro sign: down to its start, or up to its end.
    EXPECT_EQ(SnapToChar(t, 2), 1);
    EXPECT_EQ(SnapToChar(t, 3), 1);
    EXPECT_EQ(SnapToCharAfter(t, 2), 4);
    EXPECT_EQ(SnapToCharAfter(t, 4), 4);
    // Out of range: clamped to the text.
    EXPECT_EQ(SnapToChar(t, -3), 0);
    EXPECT_EQ(SnapToChar(t, 99), 5);
    EXPECT_EQ(NextCharPos(t, 5), 5);
    EXPECT_EQ(PrevCharPos(t, 0), 0);
    // From inside a character, steps go from its start.
    EXPECT_EQ(NextCharPos(t, 2), 4);
    EXPECT_EQ(PrevCharPos(t, 3), 0);
    EXPECT_EQ(CharCountBefore(t, 4), 2);
    EXPECT_EQ(CharCountBefore(t, 5), 3);
    EXPECT_EQ(PosOfChar(t, 2), 4);
    EXPECT_EQ(PosOfChar(t, 9), 5);
}

}  // namespace
}  // namespace ui::test
