/*
 * Checks the text helpers against tables of expected results: number formatting, cutting and
 * trimming, searching and splitting, byte comparison, and copies into fixed char buffers. Each
 * table pairs a computed std::string with its expected text and checks them all in one loop, so a
 * new case needs only a new row.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/Text.h"
#include "support/TextBuffers.h"

namespace support {
namespace {

// HexText pads with zeros to the width but never cuts digits: 4096 at width 3 keeps all four
// digits, and width 0 or a negative width gives only the digits needed, one '0' for zero.
TEST(Text, NumbersAsText) {
    struct Case {
        std::string got;
        const char* expected;
    } cases[] = {
        {DecimalText(0), "0"},
        {DecimalText(-2147483647), "-2147483647"},
        {DecimalText(2147483647), "2147483647"},
        {DecimalText(-5), "-5"},
        {HexText(0, 3), "000"},
        {HexText(10, 3), "00A"},
        {HexText(4096, 3), "1000"},
        {HexText(0xFFFFFFFF, 0), "FFFFFFFF"},
        {HexText(0xABC, 1), "ABC"},
        {HexText(0, 0), "0"},
        {HexText(0x1F, -4), "1F"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

// TextFrom counts from 1, so 3 starts at 'c'; 0 and negative positions act as 1, and a position
// past the end gives "". The trims strip bytes 0 to 32, NUL and control bytes included.
TEST(Text, CutsAndTrims) {
    const std::string s = "abcdef";
    struct Case {
        std::string got;
        const char* expected;
    } cases[] = {
        {TextFrom(s, 3), "cdef"},
        {TextFrom(s, 1), "abcdef"},
        {TextFrom(s, 0), "abcdef"},
        {TextFrom(s, -7), "abcdef"},
        {TextFrom(s, 6), "f"},
        {TextFrom(s, 7), ""},
        {TextRight(s, 2), "ef"},
        {TextRight(s, 10), "abcdef"},
        {TextRight(s, 0), ""},
        {TrimBoth(" \t x y \r\n"), "x y"},
        {TrimBoth(" \t \t "), ""},
        {TrimStart("\x01 a "), "a "},
        {TrimEnd(" a \x1F\x20"), " a"},
        {TrimBoth("\xA0z\xA0"), "\xA0z\xA0"},  // bytes above 127 are not blanks
        {TrimBoth(std::string("\0a\0", 3)), "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

// Positions also count from 1 here ('/' in "a/b/c" is 2, '.' in "path.to/x" is 5), and -1 means
// not found, an empty set included.
TEST(Text, FindsAndSplits) {
    EXPECT_EQ(CharPosition("a/b/c", '/'), 2);
    EXPECT_EQ(CharPosition("abc", '/'), -1);
    EXPECT_EQ(FirstOfChars("path.to/x", "/."), 5);
    EXPECT_EQ(FirstOfChars("abc", ""), -1);
    EXPECT_EQ(FirstOfChars("", "a"), -1);

    struct Case {
        const char* text;
        const char* set;
        const char* head;
        const char* rest;
    } cases[] = {
        {"a b", " ", "a", "b"},
        {"ab", " ", "ab", ""},
        {" lead", " ", "", "lead"},
        {"x\"y z", "\" ", "x", "y z"},
        {"end ", " ", "end", ""},
    };
    // head starts as "stale" so each row proves it is overwritten; the split stops at the first
    // byte from the set, drops that byte and leaves what follows in text.
    for (const Case& c : cases) {
        std::string text = c.text;
        std::string head = "stale";
        SplitAtChars(text, c.set, head);
        EXPECT_EQ(head, c.head) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }

    EXPECT_TRUE(SameBytes("abcd", "abce", 3));
    EXPECT_FALSE(SameBytes("abcd", "abce", 4));
    EXPECT_TRUE(SameBytes(nullptr, nullptr, 0));
}

// Each copy starts on a buffer of '#', so any byte written after the terminator would show.
TEST(TextBuffers, CopiesWithTerminator) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    CopyZText(buffer, "abc");
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(buffer[4], '#');

    std::memset(buffer, '#', sizeof buffer);
    CopyZTextMax(buffer, "abcdef", 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(buffer[4], '#');  // nothing past the terminator
    CopyZTextMax(buffer, "ab", 5);
    EXPECT_STREQ(buffer, "ab");

    std::memset(buffer, '#', sizeof buffer);
    CopyTextToBuffer(buffer, "hello");
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(buffer[6], '#');
    CopyTextToBuffer(buffer, std::string("a\0b", 3));  // stops at the first 0, like the rule above
    EXPECT_STREQ(buffer, "a");
}

}  // namespace
}  // namespace support
