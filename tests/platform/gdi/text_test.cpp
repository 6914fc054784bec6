#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MemoryCanvas.h"
#include "platform/gdi/Utf8.h"

namespace os {
namespace {

using test::MemoryCanvas;

constexpr COLORREF kSentinel = RGB(0x12, 0x34, 0x56);
constexpr COLORREF kText = RGB(0xFF, 0xFF, 0x00);

Hgdi MakeFont(int height, int weight = FW_NORMAL, bool underline = false, bool strikeOut = false) {
    LOGFONT lf;
    lf.height = height;
    lf.weight = weight;
    lf.underline = underline;
    lf.strikeOut = strikeOut;
    std::strcpy(lf.faceName, "MS Sans Serif");
    return CreateFontIndirect(&lf);
}

// A memory canvas with an 18-pixel "MS Sans Serif" font selected.
class TextCanvas : public MemoryCanvas {
public:
    TextCanvas(int w, int h, Hgdi font = MakeFont(18)) : MemoryCanvas(w, h, kSentinel), font_(font) {
        SelectObject(Dc(), font_);
        SetTextColor(Dc(), kText);
    }
    ~TextCanvas() {
        SelectObject(Dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(font_);
    }
    SIZE Extent(const std::string& s) const {
        SIZE size{-1, -1};
        EXPECT_TRUE(GetTextExtentPoint32(Dc(), s.data(), static_cast<int>(s.size()), &size));
        return size;
    }
    void Draw(int x, int y, const std::string& s) const { TextOut(Dc(), x, y, s.data(), static_cast<int>(s.size())); }
    // Columns [first, last) that hold any pixel other than the sentinel; {0, 0} if none.
    std::pair<int, int> InkColumns() const {
        int first = -1, last = 0;
        for (int x = 0; x < Width(); ++x)
            for (int y = 0; y < Height(); ++y)
                if (At(x, y) != kSentinel) {
                    if (first < 0) first = x;
                    last = x + 1;
                }
        return {first < 0 ? 0 : first, last};
    }

private:
    Hgdi font_;
};

TEST(GdiText, CellHeightSplitsIntoAscentAndDescent) {
    // The default face at a cell height of 18: the cell model of the face's
    // ascent and descent gives 14 + 4.
    TextCanvas c(4, 4);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(c.Dc(), &tm));
    EXPECT_EQ(tm.ascent, 14);
    EXPECT_EQ(tm.descent, 4);
    EXPECT_EQ(tm.height, 18);
    EXPECT_EQ(c.Extent("Ap").cy, 18);
    EXPECT_EQ(c.Extent("").cx, 0);
    EXPECT_EQ(c.Extent("").cy, 18);

    struct Case {
        int height;
        int cell;
    } cases[] = {{0, 16}, {13, 13}, {24, 24}, {1, 1}};
    for (const Case& k : cases) {
        TextCanvas d(4, 4, MakeFont(k.height));
        EXPECT_EQ(d.Extent("Ap").cy, k.cell) << "height " << k.height;
    }
    // A negative height is the em: the cell around it is taller.
    TextCanvas em(4, 4, MakeFont(-15));
    GetTextMetrics(em.Dc(), &tm);
    EXPECT_GT(tm.height, 15);
    EXPECT_EQ(tm.height, tm.ascent + tm.descent);
    EXPECT_EQ(tm.internalLeading, tm.height - 15);
}

TEST(GdiText, WidthsAddUpOverPieces) {
    TextCanvas c(4, 4);
    const std::string texts[] = {"Create Patch Pattern", "Browse", "W.i.l,l", "caf\xC3\xA9 \xE2\x82\xAC",
                                 "bad \xE9 bytes \xC3 \x80!"};
    for (const std::string& s : texts) {
        // Split at every character boundary.
        std::size_t at = 0;
        int sum = 0;
        while (at < s.size()) {
            std::size_t used = 1;
            detail::DecodeChar(s.data() + at, s.size() - at, &used);
            sum += c.Extent(s.substr(at, used)).cx;
            at += used;
        }
        EXPECT_EQ(c.Extent(s).cx, sum) << s;
        EXPECT_GT(sum, 0);
        // And into two halves at each boundary that ASCII offers.
        for (std::size_t cut = 1; cut < s.size(); ++cut) {
            if (static_cast<unsigned char>(s[cut]) >= 0x80 || static_cast<unsigned char>(s[cut - 1]) >= 0x80) continue;
            EXPECT_EQ(c.Extent(s.substr(0, cut)).cx + c.Extent(s.substr(cut)).cx, sum) << s << " cut at " << cut;
        }
    }
    // Bold glyphs are wider.
    TextCanvas bold(4, 4, MakeFont(18, FW_BOLD));
    EXPECT_GT(bold.Extent("Browse").cx, c.Extent("Browse").cx);
}

// Drawing a string piece by piece at the measured offsets gives the same pixels as
// drawing it at once: drawing advances exactly as measuring does.
TEST(GdiText, DrawingAdvancesExactlyAsMeasured) {
    const std::string s = "Old file name: v1.2 \xC3\xA9t\xE9";
    TextCanvas whole(260, 24), pieces(260, 24);
    SetBkMode(whole.Dc(), TRANSPARENT);
    SetBkMode(pieces.Dc(), TRANSPARENT);
    whole.Draw(3, 2, s);
    int x = 3;
    for (const std::string& piece : {std::string("Old file "), std::string("name: v1.2 \xC3\xA9"), std::string("t\xE9")}) {
        pieces.Draw(x, 2, piece);
        x += pieces.Extent(piece).cx;
    }
    EXPECT_EQ(x - 3, whole.Extent(s).cx);
    for (int py = 0; py < 24; ++py)
        for (int px = 0; px < 260; ++px) ASSERT_EQ(whole.At(px, py), pieces.At(px, py)) << px << "," << py;
}

// The rule checked: the ink of a string drawn at x lies within [x, x + measured
// width) when its first glyph has no negative left bearing and its last glyph does
// not reach past its advance; for these strings (upright capitals and lower-case
// letters without overhangs in the default face) that holds, so any ink outside
// is a drawing fault. The ink also reaches the last glyph's own cell.
TEST(GdiText, InkStaysWithinTheMeasuredWidth) {
    for (const std::string s : {"Hello", "Browse", "HIH", "min"}) {
        TextCanvas c(120, 20);
        SetBkMode(c.Dc(), TRANSPARENT);
        c.Draw(10, 1, s);
        const int w = c.Extent(s).cx;
        const auto [first, last] = c.InkColumns();
        EXPECT_GE(first, 10) << s;
        EXPECT_LE(last, 10 + w) << s;
        EXPECT_GT(last, 10 + w - c.Extent(s.substr(s.size() - 1)).cx) << s;
        // Vertically the ink stays in the cell, and full-coverage pixels have the
        // text colour itself.
        bool solid = false;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 120; ++x) {
                if (c.At(x, y) != kSentinel) {
                    ASSERT_TRUE(y >= 1 && y < 19) << s;
                }
                solid |= c.At(x, y) == kText;
            }
        EXPECT_TRUE(solid) << s;
    }
}

TEST(GdiText, OpaqueModeFillsTheCellTransparentModeOnlyInks) {
    const std::string s = "Hello";
    TextCanvas c(80, 24);
    const SIZE e = c.Extent(s);
    SetBkColor(c.Dc(), RGB(0, 0, 0xFF));
    c.Draw(5, 3, s);  // opaque is the default mode
    const RECT cell{5, 3, 5 + e.cx, 3 + e.cy};
    int background = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool inCell = PtInRect(&cell, POINT{x, y});
            ASSERT_EQ(c.At(x, y) != kSentinel, inCell) << x << "," << y;
            background += c.At(x, y) == RGB(0, 0, 0xFF);
        }
    EXPECT_GT(background, e.cx * e.cy / 2) << "most of the cell is background";

    c.Fill(kSentinel);
    SetBkMode(c.Dc(), TRANSPARENT);
    c.Draw(5, 3, s);
    int untouched = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x) {
            ASSERT_NE(c.At(x, y), RGB(0, 0, 0xFF));
            untouched += c.At(x, y) == kSentinel;
        }
    EXPECT_GT(untouched, e.cx * e.cy / 2);
    EXPECT_LT(untouched, e.cx * e.cy);
}

TEST(GdiText, ExtTextOutClipsToItsRectangleAndFillsItWhenOpaque) {
    const std::string s = "Create Patch Pattern";
    TextCanvas c(200, 30);
    const RECT box{20, 5, 60, 25};
    SetBkColor(c.Dc(), RGB(0, 0xFF, 0));
    SetBkMode(c.Dc(), TRANSPARENT);  // ETO_OPAQUE fills whatever the mode

    ExtTextOut(c.Dc(), 22, 6, ETO_CLIPPED | ETO_OPAQUE, &box, s.data(), static_cast<unsigned>(s.size()), nullptr);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(c.At(x, y) != kSentinel, PtInRect(&box, POINT{x, y})) << x << "," << y;
    EXPECT_EQ(c.At(20, 5), RGB(0, 0xFF, 0));

    // Clipped without ETO_OPAQUE: glyphs only, still inside the box.
    c.Fill(kSentinel);
    ExtTextOut(c.Dc(), 22, 6, ETO_CLIPPED, &box, s.data(), static_cast<unsigned>(s.size()), nullptr);
    EXPECT_LE(c.InkColumns().second, 60);
    EXPECT_GT(c.InkColumns().second, 40);
    EXPECT_EQ(c.At(20, 5), kSentinel);

    // Not clipped: the text runs on past the box.
    c.Fill(kSentinel);
    ExtTextOut(c.Dc(), 22, 6, 0, &box, s.data(), static_cast<unsigned>(s.size()), nullptr);
    EXPECT_GT(c.InkColumns().second, 100);

    // An opaque background mode fills the text cell, cut to the box when clipped.
    c.Fill(kSentinel);
    SetBkMode(c.Dc(), OPAQUE);
    ExtTextOut(c.Dc(), 22, 6, ETO_CLIPPED, &box, s.data(), static_cast<unsigned>(s.size()), nullptr);
    EXPECT_EQ(c.At(22, 6), RGB(0, 0xFF, 0));
    EXPECT_EQ(c.At(21, 6), kSentinel);
    EXPECT_EQ(c.At(60, 6), kSentinel);

    // A spacing array replaces the advances.
    c.Fill(kSentinel);
    const int dx[] = {30, 30, 30};
    SetBkMode(c.Dc(), TRANSPARENT);
    ExtTextOut(c.Dc(), 0, 0, 0, nullptr, "III", 3, dx);
    int stems = 0;
    for (int x = 1; x < 200; ++x) stems += c.At(x, 8) != kSentinel && c.At(x - 1, 8) == kSentinel;
    EXPECT_EQ(stems, 3);
    EXPECT_GE(c.InkColumns().first, 0);
    EXPECT_GT(c.InkColumns().second, 60);
}

TEST(GdiText, InvalidUtf8BytesAreDrawnAsLatin1) {
    struct Case {
        const char* raw;     // bytes as they stand
        const char* latin1;  // the same characters as valid UTF-8
    } cases[] = {
        {"\xE9", "\xC3\xA9"},                                    // a lone Latin-1 byte
        {"\xC3", "\xC3\x83"},                                    // a lead byte at the end
        {"\x80x", "\xC2\x80x"},                                  // a stray continuation byte
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                        // an overlong form
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},            // a surrogate
        {"\xE2\x82 ", "\xC3\xA2\xC2\x82 "},                      // a cut sequence
        {"\xF5\x80\x80\x80", "\xC3\xB5\xC2\x80\xC2\x80\xC2\x80"},  // past the last code point
    };
    for (const Case& k : cases) {
        TextCanvas a(80, 20), b(80, 20);
        a.Draw(2, 1, k.raw);
        b.Draw(2, 1, k.latin1);
        EXPECT_EQ(a.Extent(k.raw).cx, b.Extent(k.latin1).cx) << k.latin1;
        EXPECT_FALSE(testing::CheckRect(a.Pixels(), RECT{0, 0, 80, 20}, kSentinel)) << "something is drawn";
        bool same = true;
        for (int y = 0; y < 20 && same; ++y)
            for (int x = 0; x < 80 && same; ++x) same = a.At(x, y) == b.At(x, y);
        EXPECT_TRUE(same) << k.latin1;
    }
    // Valid sequences are one character each.
    std::size_t used = 0;
    EXPECT_EQ(detail::DecodeChar("\xE2\x82\xAC", 3, &used), U'\u20AC');
    EXPECT_EQ(used, 3u);
    EXPECT_EQ(detail::DecodeChar("\xF0\x9F\x98\x80", 4, &used), U'\U0001F600');
    EXPECT_EQ(used, 4u);
    EXPECT_EQ(detail::DecodeChar("\xF0\x9F\x98\x80", 3, &used), U'\u00F0') << "cut short";
    EXPECT_EQ(used, 1u);
}

TEST(GdiText, UnderlineAndStrikeOutSpanTheText) {
    const std::string s = "Hi there";
    TextCanvas plain(120, 24), lined(120, 24, MakeFont(18, FW_NORMAL, true, false)),
        struck(120, 24, MakeFont(18, FW_NORMAL, false, true));
    const int w = plain.Extent(s).cx;
    EXPECT_EQ(lined.Extent(s).cx, w);
    for (TextCanvas* c : {&plain, &lined, &struck}) {
        SetBkMode(c->Dc(), TRANSPARENT);
        c->Draw(4, 2, s);
    }
    // A row that is solid text colour across the whole width, below the baseline
    // for the underline and inside the upper part of the cell for the strike-out.
    auto solidRows = [&](const TextCanvas& c) {
        std::vector<int> rows;
        for (int y = 0; y < 24; ++y) {
            if (testing::CheckRect(c.Pixels(), RECT{4, y, 4 + w, y + 1}, kText)) rows.push_back(y);
        }
        return rows;
    };
    EXPECT_TRUE(solidRows(plain).empty());
    const std::vector<int> under = solidRows(lined);
    ASSERT_FALSE(under.empty());
    EXPECT_GE(under.front(), 2 + 14) << "below the baseline";
    EXPECT_LT(under.back(), 2 + 18) << "inside the cell";
    EXPECT_EQ(lined.At(3, under.front()), kSentinel);
    EXPECT_EQ(lined.At(4 + w, under.front()), kSentinel);
    const std::vector<int> strike = solidRows(struck);
    ASSERT_FALSE(strike.empty());
    EXPECT_GT(strike.front(), 2 + 4);
    EXPECT_LT(strike.back(), 2 + 14) << "above the baseline";
}

// Characters the matched face lacks (here Chinese and Japanese in a path) come
// from another installed face: each is drawn as its own glyph, not as the missing-
// glyph box, and measuring agrees with drawing for them as for any text. Latin text
// keeps the matched face's widths.
TEST(GdiText, MissingCharactersComeFromAFaceThatHasThem) {
    // A character from the last private-use plane: no face draws it, so it shows the box.
    const std::string box = "\xF4\x8F\xBF\xBD";
    const std::string cjk[] = {"\xE4\xB8\xAD", "\xE6\x96\x87", "\xE3\x81\x82", "\xE8\xA1\xA5"};  // 中 文 あ 补
    auto pictureOf = [](const std::string& s) {
        TextCanvas c(40, 22);
        SetBkMode(c.Dc(), TRANSPARENT);
        c.Draw(4, 2, s);
        return test::Picture(c.Pixels(), RECT{0, 0, 40, 22}, kSentinel);
    };
    const std::string boxPicture = pictureOf(box);
    std::vector<std::string> seen;
    for (const std::string& s : cjk) {
        const std::string picture = pictureOf(s);
        EXPECT_NE(picture, boxPicture) << s << " is drawn as the missing-glyph box (is a CJK font installed?)";
        EXPECT_NE(picture.find('.'), std::string::npos) << s << " has no ink";
        for (const std::string& other : seen) EXPECT_NE(picture, other) << s << " looks like another character";
        seen.push_back(picture);
    }

    TextCanvas c(400, 24);
    SetBkMode(c.Dc(), TRANSPARENT);
    const std::string path = "/home/\xE7\x94\xA8\xE6\x88\xB7/\xE6\x96\x87\xE6\xA1\xA3/v2.pat";  // 用户 文档
    const std::string head = "/home/\xE7\x94\xA8\xE6\x88\xB7/";
    const std::string tail = "\xE6\x96\x87\xE6\xA1\xA3/v2.pat";
    const int width = c.Extent(path).cx;
    EXPECT_EQ(c.Extent(head).cx + c.Extent(tail).cx, width);
    EXPECT_EQ(c.Extent(path).cy, 18) << "the cell stays the matched face's";
    // An ideograph is about an em wide, far wider than a narrow Latin letter.
    EXPECT_GE(c.Extent(cjk[0]).cx, 14);
    c.Draw(10, 2, path);
    TextCanvas pieces(400, 24);
    SetBkMode(pieces.Dc(), TRANSPARENT);
    pieces.Draw(10, 2, head);
    pieces.Draw(10 + pieces.Extent(head).cx, 2, tail);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 400; ++x) ASSERT_EQ(c.At(x, y), pieces.At(x, y)) << x << "," << y;
    const auto [first, last] = c.InkColumns();
    EXPECT_GE(first, 10);
    EXPECT_LE(last, 10 + width);
    EXPECT_GT(last, 10 + width - c.Extent("t").cx);

    // Latin widths are the matched face's own, as before.
    EXPECT_EQ(c.Extent("Ap").cx, 20);
    EXPECT_EQ(c.Extent("Browse").cx, 54);
}

TEST(GdiText, RefusesBadArguments) {
    TextCanvas c(10, 10);
    SIZE size;
    EXPECT_FALSE(GetTextExtentPoint32(c.Dc(), "a", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32(Hdc{}, "a", 1, &size));
    EXPECT_FALSE(TextOut(c.Dc(), 0, 0, nullptr, 3));
    EXPECT_TRUE(TextOut(c.Dc(), 0, 0, nullptr, 0));
    // A fresh memory context measures with the system font.
    const Hdc dc = CreateCompatibleDC(Hdc{});
    ASSERT_TRUE(GetTextExtentPoint32(dc, "Ap", 2, &size));
    EXPECT_EQ(size.cy, 16);
    EXPECT_GT(size.cx, 0);
    DeleteDC(dc);
}

}  // namespace
}  // namespace os
