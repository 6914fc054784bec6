// What the file dialog lists and in which order, how it shows names, completes typed
// paths, finds names typed into the list, reads places, scrolls, and moves its caret.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/dialogs/DialogPaths.h"
#include "platform/dialogs/EntryDetails.h"
#include "platform/dialogs/FolderListing.h"
#include "platform/dialogs/NaturalOrder.h"
#include "platform/dialogs/PathCompletion.h"
#include "platform/dialogs/Places.h"
#include "platform/dialogs/ScrollBar.h"
#include "platform/dialogs/ShownText.h"
#include "platform/dialogs/TextField.h"
#include "platform/dialogs/TypeAhead.h"
#include "platform/display/headless/Testing.h"
#include "tests/platform/dialogs/TempTree.h"

namespace os::test {
namespace {

using detail::FolderEntry;

// Joins the names with single spaces, adding a separator only once something is already in the
// string, so an empty vector gives "" and a whole shown order can be compared as one string.
std::string Listing(const std::vector<FolderEntry>& entries) {
    std::string s;
    for (const FolderEntry& e : entries) s += (s.empty() ? "" : " ") + e.name;
    return s;
}

TEST(NaturalOrder, NamesComeInTheOrderPeopleReadThem) {
    // Each name comes before every later one: numbers by value, letter case and
    // accents only breaking ties, Greek and Cyrillic after Latin, bytes that are no
    // UTF-8 last.
    const std::vector<std::string> ordered = {
        "2 notes", "10 notes", "a", "A", "\xC3\xA1", "\xC3\x81", "ab", "\xC3\x84" "c", "b",
        "ecole", "\xC3\xA9" "cole", "ecole2", "file1", "file01", "file2", "file9", "file10", "file10a",
        "zeta", "Zeta", "\xCE\xA9mega", "\xD1\x8F\xD0\xB1", "\xE9t\xE9",
    };
    // Checks CompareNames as a strict total order over all 23 names. Each name must compare equal
    // to itself, and every pair i < j is checked in both directions, so a comparison that only
    // works one way also fails. For example, "2 notes" must come before "10 notes" because the
    // numbers compare by value, not by their first digit.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        EXPECT_EQ(detail::CompareNames(ordered[i], ordered[i]), 0) << ordered[i];
        for (std::size_t j = i + 1; j < ordered.size(); ++j) {
            EXPECT_LT(detail::CompareNames(ordered[i], ordered[j]), 0) << ordered[i] << " < " << ordered[j];
            EXPECT_GT(detail::CompareNames(ordered[j], ordered[i]), 0) << ordered[j] << " > " << ordered[i];
        }
    }
    // StartsLike ignores letter case and the accent on a two-byte first character, so both of
    // these pass. A prefix longer than the name never matches.
    EXPECT_TRUE(detail::StartsLike("\xC3\x89" "cole.txt", "ec"));
    EXPECT_TRUE(detail::StartsLike("file10", "FILE1"));
    EXPECT_FALSE(detail::StartsLike("abc", "abd"));
    EXPECT_FALSE(detail::StartsLike("ab", "abc"));
}

TEST(FolderListing, ShownEntriesAreFilteredAndSortedFoldersFirst) {
    // The third value decides the Size order and the fourth decides the Modified order, as the
    // expected outputs show: sizes b=10, C=20, a=30 and times C=100, a=200, b=300. The second
    // value marks the folders, which always come first.
    const std::vector<FolderEntry> read = {
        {"b.txt", false, 10, 300}, {"a.txt", false, 30, 200}, {"C.TXT", false, 20, 100}, {".h.txt", false, 5, 50},
        {"dir", true, 0, 400},     {".hd", true, 0, 500},     {"x.bin", false, 1, 600},
    };
    using detail::SortColumn;
    struct Case {
        const char* patterns;
        bool hidden;
        detail::SortOrder order;
        const char* shown;
    };
    // Folders are never filtered by the pattern ("dir" stays) and stay first even in a reversed
    // order. Names starting with '.' appear only when hidden is true, and sort before the others.
    // "C.TXT" matches "*.txt", so matching ignores case. An empty pattern lets every file through.
    const Case cases[] = {
        {"*.txt", false, {SortColumn::Name, false}, "dir a.txt b.txt C.TXT"},
        {"*.txt", true, {SortColumn::Name, false}, ".hd dir .h.txt a.txt b.txt C.TXT"},
        {"*.txt", false, {SortColumn::Name, true}, "dir C.TXT b.txt a.txt"},
        {"*.txt", false, {SortColumn::Size, false}, "dir b.txt C.TXT a.txt"},
        {"*.txt", false, {SortColumn::Size, true}, "dir a.txt C.TXT b.txt"},
        {"*.txt", false, {SortColumn::Modified, false}, "dir C.TXT a.txt b.txt"},
        {"", false, {SortColumn::Name, false}, "dir a.txt b.txt C.TXT x.bin"},
    };
    for (const Case& c : cases) {
        // Streaming the expected listing names the failing case, because the loop itself gives no
        // case number.
        EXPECT_EQ(Listing(detail::ShownEntries(read, c.patterns, c.hidden, c.order)), c.shown) << c.shown;
    }
}

TEST(FolderListing, ReadsEveryEntryWithItsKindSizeAndTime) {
    // TempTree names ending in '/' become folders. Both links are made afterwards: the one to
    // "sub" is listed among the folders, and the broken one among the files.
    const TempTree tree{"file.txt", "sub/", ".hidden"};
    std::filesystem::create_directory_symlink(tree / "sub", tree / "to-sub");
    std::filesystem::create_symlink(tree / "nowhere", tree / "broken");
    const detail::FolderRead read = detail::ReadFolder(tree.Root());
    ASSERT_EQ(read.error, 0);
    // A default SortOrder sorts by name, ascending. With hidden set to true, ".hidden" is shown
    // and sorts first among the files.
    const auto shown = detail::ShownEntries(read.entries, "", true, {});
    EXPECT_EQ(Listing(shown), "sub to-sub .hidden broken file.txt");
    // shown[4] is "file.txt". This passes only if the file's content is as many bytes as its name.
    EXPECT_EQ(shown[4].size, std::string("file.txt").size());
    // The bound requires modified to be filled in from the file system rather than left at zero.
    EXPECT_GT(shown[4].modified, 1'600'000'000);

    // Failures come back as errno values rather than an empty listing: a missing path gives
    // ENOENT, and a regular file gives ENOTDIR.
    EXPECT_EQ(detail::ReadFolder(tree / "missing").error, ENOENT);
    EXPECT_EQ(detail::ReadFolder(tree / "file.txt").error, ENOTDIR);
}

TEST(FolderListing, PatternMatching) {
    struct Case {
        const char* name;
        const char* patterns;
        bool matches;
    };
    // Patterns are split at ';' with the surrounding spaces dropped. A match must cover the whole
    // name, so "tool.exe.bak" fails "*.exe" and "aXbXd" fails "a*b*c". '?' stands for exactly one
    // character. "*.*" also matches a name with no dot.
    const Case cases[] = {
        {"tool.exe", "*.exe", true},   {"TOOL.EXE", "*.exe", true},  {"tool.exe.bak", "*.exe", false},
        {"lib.dll", "*.exe;*.dll", true}, {"lib.dll", "*.exe; *.dll ", true}, {"a.pch", "?.pch", true},
        {"ab.pch", "?.pch", false},    {"readme", "*.*", true},       {"readme", "*", true},
        {"readme", "", true},          {"aXbXc", "a*b*c", true},      {"aXbXd", "a*b*c", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detail::MatchesPatterns(c.name, c.patterns), c.matches) << c.name << " ~ " << c.patterns;
    }
}

TEST(TypeAhead, FindsTheNameTypedSoFar) {
    const std::vector<FolderEntry> entries = {{"apple"}, {"apricot"}, {"Avocado"}, {"banana"}};
    detail::TypeAhead t;
    struct Step {
        const char* typed;  // "\b": Backspace
        std::uint32_t at;
        int selected;
        int found;
    };
    // Trace: "a" finds apple (0); "ap" stays on 0, since the current selection is searched first;
    // "apr" moves to apricot (1). Backspace gives "ap", which still fits 1. "apx" fits nothing
    // (-1). The long gap before "b" starts a new search, which finds banana. Repeating one letter
    // jumps to the next match after the selection, ignoring case: apple, apricot, Avocado, then it
    // wraps back to 0, skipping banana.
    const Step steps[] = {
        {"a", 100, -1, 0},     {"p", 200, 0, 0},  {"r", 300, 0, 1},  {"\b", 300, 1, 1},
        {"x", 400, 0, -1},     // "apx": nothing
        {"b", 2000, 0, 3},     // after a pause: a new search
        {"a", 4000, 0, 0},     {"a", 4100, 0, 1}, {"a", 4200, 1, 2},  // the same letter again: the next one
        {"a", 4300, 2, 0},     // ... round to the top
    };
    for (const Step& s : steps) {
        if (std::string(s.typed) == "\b") {
            EXPECT_TRUE(t.Backspace());
        } else {
            t.Type(s.typed, s.at);
        }
        // Typed() is printed so a failing step shows the buffer the search used.
        EXPECT_EQ(t.Find(entries, s.selected), s.found) << t.Typed();
    }
    // The last key came at 4300. Exactly the pause later the buffer is still live; one millisecond
    // more and it has expired.
    EXPECT_FALSE(t.Expired(4300 + detail::kTypeAheadPauseMs));
    EXPECT_TRUE(t.Expired(4301 + detail::kTypeAheadPauseMs));
    t.Clear();
    // After Clear there is nothing to delete, and an empty buffer finds no entry.
    EXPECT_FALSE(t.Backspace());
    EXPECT_EQ(t.Find(entries, 0), -1);
}

TEST(PathCompletion, CompletesTheLastStepAsFarAsTheNamesAgree) {
    const TempTree tree{"Documents/", "Downloads/", "docs.txt", ".profile", "notes.txt", "Documents/a.txt"};
    struct Case {
        const char* typed;
        std::string text;
        int candidates;
    };
    // The third argument acts as the home folder for "~", and the fourth turns on hidden names.
    // "D" matches only Documents and Downloads with case, so it completes to their shared "Do"
    // with 2 candidates. "doc" matches docs.txt with case. "down" only matches once case is
    // ignored. "pro" cannot reach ".profile" without a typed dot.
    const Case cases[] = {
        {"Doc", "Documents/", 1},          // a folder whole: with its "/"
        {"D", "Do", 2},                    // as far as they agree
        {"Do", "Do", 2},
        {"doc", "docs.txt", 1},            // letter case counts first ...
        {"down", "Downloads/", 1},         // ... unless nothing matches with it
        {".pr", ".profile", 1},            // hidden names when asked for by a '.'
        {"pro", "pro", 0},
        {"x", "x", 0},
        {"Documents/", "Documents/a.txt", 1},
        {"~", "~/", 1},
        {"~/Doc", "~/Documents/", 1},      // "~" stays as typed
    };
    for (const Case& c : cases) {
        const detail::Completion got = detail::CompletePath(c.typed, tree.Root(), tree.Root(), false);
        EXPECT_EQ(got.text, c.text) << c.typed;
        EXPECT_EQ(got.candidates, c.candidates) << c.typed;
    }
    const std::string absolute = tree / "no";
    // An absolute typed path ignores the folder argument. Here it completes "no" to the only
    // match, notes.txt.
    EXPECT_EQ(detail::CompletePath(absolute, "/", "", false).text, tree / "notes.txt");
    // Empty input with hidden names counts all five top-level entries, ".profile" included.
    EXPECT_EQ(detail::CompletePath("", tree.Root(), "", true).candidates, 5) << "with hidden names";
}

TEST(Places, BookmarksAreLocalFoldersWithTheirLabels) {
    // Each line is a URI with an optional label after a space. CR before LF is dropped. Non-file
    // schemes are skipped, and a "localhost" host is accepted. Percent escapes are decoded, so %20
    // becomes a space and the escaped ".." is collapsed, turning /a/../b into /b. Without a label,
    // the last path step is used.
    const std::vector<detail::Place> marks = detail::ParseBookmarks(
        "file:///home/u/My%20Work Work\nfile:///tmp\r\nsftp://host/x\nfile://localhost/srv/data\nfile:///a/%2e%2e/b\n");
    using detail::PlaceKind;
    EXPECT_EQ(marks, (std::vector<detail::Place>{{PlaceKind::Bookmark, "Work", "/home/u/My Work"},
                                                 {PlaceKind::Bookmark, "tmp", "/tmp"},
                                                 {PlaceKind::Bookmark, "data", "/srv/data"},
                                                 {PlaceKind::Bookmark, "b", "/b"}}));
}

TEST(Places, HomeCurrentDesktopBookmarksAndTheRootEachOnce) {
    const TempTree tree{"home/Desktop/", "work/", "kept/"};
    detail::PlaceSources s;
    s.home = tree / "home";
    s.current = tree / "work";
    s.desktop = tree / "home/Desktop";
    // A folder that is not there, one listed already, the root: left out or last.
    s.bookmarksText = "file://" + tree / "kept" + "\nfile://" + tree / "gone" + "\nfile://" + tree / "work" +
                      " Again\nfile:/// Root\n";
    using detail::PlaceKind;
    // The order is fixed: Home, the current folder under its last step, Desktop, bookmarks, then
    // the root as "File system". The missing folder is dropped, as are a bookmark repeating the
    // current folder and the root bookmark.
    const std::vector<detail::Place> places = detail::ListPlaces(s);
    EXPECT_EQ(places, (std::vector<detail::Place>{{PlaceKind::Home, "Home", tree / "home"},
                                                  {PlaceKind::Current, "work", tree / "work"},
                                                  {PlaceKind::Desktop, "Desktop", tree / "home/Desktop"},
                                                  {PlaceKind::Bookmark, "kept", tree / "kept"},
                                                  {PlaceKind::Root, "File system", "/"}}));
    // Started in the home folder: no second entry for it.
    s.current = s.home;
    // When the current folder is the home folder, only the Home entry stands for it.
    for (const detail::Place& p : detail::ListPlaces(s)) EXPECT_NE(p.kind, PlaceKind::Current) << p.label;
}

TEST(EntryDetails, SizesAndTimesAsFileManagersWriteThem) {
    // Units step by 1000, and one decimal is shown below 100 of a unit. Rounding decides the unit:
    // 99,950 rounds to 100.0 kB and so loses its decimal, and 999,500 rounds to 1000 kB, so it
    // moves up to 1.0 MB. A single byte is singular.
    const std::pair<std::uint64_t, const char*> sizes[] = {
        {0, "0 bytes"},       {1, "1 byte"},          {999, "999 bytes"},    {1000, "1.0 kB"},
        {1234, "1.2 kB"},     {99'949, "99.9 kB"},    {99'950, "100 kB"},    {999'499, "999 kB"},
        {999'500, "1.0 MB"},  {12'345'678, "12.3 MB"}, {5'000'000'000, "5.0 GB"},
    };
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(detail::SizeText(bytes), text) << bytes;

    // The day is judged by tm_year and tm_yday, not by tm_mday or tm_mon. The same year and yday
    // give the time only, another day of the same year gives day and month, and another year adds
    // the year.
    std::tm now{};
    now.tm_year = 124;  // 2024
    now.tm_yday = 100;
    std::tm when = now;
    when.tm_hour = 14;
    when.tm_min = 5;
    when.tm_mday = 3;
    when.tm_mon = 2;
    EXPECT_EQ(detail::ModifiedText(when, now), "14:05");
    when.tm_yday = 62;
    EXPECT_EQ(detail::ModifiedText(when, now), "3 Mar");
    when.tm_year = 121;
    EXPECT_EQ(detail::ModifiedText(when, now), "3 Mar 2021");
}

TEST(ShownText, InvalidBytesShowAsReplacementAndLongTextIsCutInTheMiddle) {
    EXPECT_EQ(detail::ShownName("caf\xC3\xA9"), "caf\xC3\xA9");
    // Each byte that starts no valid UTF-8 sequence becomes U+FFFD, including a lead byte cut off
    // at the end, while valid sequences pass through unchanged.
    EXPECT_EQ(detail::ShownName("caf\xE9 x"), "caf\xEF\xBF\xBD x");
    EXPECT_EQ(detail::ShownName("\xC3"), "\xEF\xBF\xBD");

    os::testing::HeadlessSession session;
    const detail::DialogFont font;
    const std::string name = "the first words of a long name, then more, and more, and the end-v2.txt";
    // Half the full width forces a cut. The ellipsis is three bytes, hence the +3 when taking the
    // tail.
    const int width = font.Width(name) / 2;
    const std::string cut = detail::FitMiddle(name, width, font);
    const std::size_t dots = cut.find("\xE2\x80\xA6");
    ASSERT_NE(dots, std::string::npos) << cut;
    EXPECT_LE(font.Width(cut), width);
    EXPECT_EQ(name.substr(0, dots), cut.substr(0, dots));
    const std::string tail = cut.substr(dots + 3);
    EXPECT_EQ(name.substr(name.size() - tail.size()), tail);
    // It keeps as much as fits: one more character (at the start when both ends are
    // as long, else at the end) would not.
    const std::string longer = dots == tail.size()
                                   ? name.substr(0, dots + 1) + "\xE2\x80\xA6" + tail
                                   : cut.substr(0, dots + 3) + name.substr(name.size() - tail.size() - 1);
    // The result must be maximal as well as fitting: adding the next character, where the fitting
    // would add it, must overflow.
    EXPECT_GT(font.Width(longer), width);
    // A name exactly as wide as the room is kept whole. Two pixels leave room for the ellipsis
    // alone.
    EXPECT_EQ(detail::FitMiddle(name, font.Width(name), font), name);
    EXPECT_EQ(detail::FitMiddle(name, 2, font), "\xE2\x80\xA6");
}

TEST(ScrollBar, TheThumbShowsWhereTheListIsAndDraggingItScrolls) {
    // Arrows of 16 at both ends, a track of 184 from y 16 to 200.
    const RECT bar{0, 0, 16, 216};
    // The arguments are total rows, visible rows and the top row. The thumb length is 184×10/100 =
    // 18.4, truncated to 18. The top row runs 0 to 90, which is 100 − 10, and row 90 puts the
    // thumb's bottom at 200.
    const detail::ScrollBar top(bar, 100, 10, 0);
    EXPECT_EQ(top.Thumb(), (RECT{0, 16, 16, 34}));  // 184 x 10 / 100, 18 high
    EXPECT_EQ(detail::ScrollBar(bar, 100, 10, 90).Thumb(), (RECT{0, 182, 16, 200}));
    // 184×10/100000 rounds to nothing, so the minimum of 10 applies. With everything visible there
    // is no thumb at all.
    EXPECT_EQ(detail::ScrollBar(bar, 100000, 10, 0).Thumb().Height(), 10) << "never thinner than 10";
    EXPECT_TRUE(detail::ScrollBar(bar, 10, 10, 0).Thumb().IsEmpty()) << "all in view";

    using Part = detail::ScrollBar::Part;
    // Top 45 is half of 90, so the thumb sits half way along the 166 pixels it can travel. Its
    // bottom edge is exclusive and hits PageDown, and x=20 lies outside the 16-wide bar.
    const detail::ScrollBar middle(bar, 100, 10, 45);
    const RECT thumb = middle.Thumb();
    EXPECT_EQ(middle.HitTest(POINT{8, 5}), Part::UpArrow);
    EXPECT_EQ(middle.HitTest(POINT{8, 210}), Part::DownArrow);
    EXPECT_EQ(middle.HitTest(POINT{8, thumb.top - 1}), Part::PageUp);
    EXPECT_EQ(middle.HitTest(POINT{8, thumb.top}), Part::Thumb);
    EXPECT_EQ(middle.HitTest(POINT{8, thumb.bottom}), Part::PageDown);
    EXPECT_EQ(middle.HitTest(POINT{20, 100}), Part::None);

    // TopForThumbAt inverts the thumb position. The ends map to rows 0 and 90, the current
    // position maps back to 45, and positions outside the track clamp.
    EXPECT_EQ(middle.TopForThumbAt(16), 0);
    EXPECT_EQ(middle.TopForThumbAt(thumb.top), 45) << "the thumb stays where it is";
    EXPECT_EQ(middle.TopForThumbAt(182), 90);
    EXPECT_EQ(middle.TopForThumbAt(-500), 0);
    EXPECT_EQ(middle.TopForThumbAt(5000), 90);
}

TEST(DialogPaths, TypedNamesResolveAgainstTheFolder) {
    struct Case {
        const char* folder;
        const char* name;
        const char* path;
    };
    // Relative names join the folder, while absolute ones replace it. "." and doubled slashes
    // disappear, the trailing slash is dropped, and ".." never climbs above "/".
    const Case cases[] = {
        {"/home/u", "a.txt", "/home/u/a.txt"},   {"/home/u", "/etc/x", "/etc/x"},
        {"/home/u", "../v/b", "/home/v/b"},      {"/home/u", "./c//d/", "/home/u/c/d"},
        {"/", "..", "/"},                        {"/home/u", "../../../..", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(detail::ResolvePath(c.folder, c.name), c.path) << c.name;

    // The parent of a one-step path is "/". HasExtension looks only at the last step, and a
    // leading dot is not an extension.
    EXPECT_EQ(detail::ParentFolder("/a/b"), "/a");
    EXPECT_EQ(detail::ParentFolder("/a"), "/");
    EXPECT_EQ(detail::LastStep("/a/b.txt"), "b.txt");
    EXPECT_TRUE(detail::HasExtension("/a/b.txt"));
    EXPECT_FALSE(detail::HasExtension("/a.d/readme"));
    EXPECT_FALSE(detail::HasExtension("/a/.profile"));
    // Only "~" alone or a "~/" prefix expands. Another user's "~user" or a later tilde stays as
    // typed.
    EXPECT_EQ(detail::ExpandHome("~", "/home/u"), "/home/u");
    EXPECT_EQ(detail::ExpandHome("~/x", "/home/u"), "/home/u/x");
    EXPECT_EQ(detail::ExpandHome("~user/x", "/home/u"), "~user/x");
    EXPECT_EQ(detail::ExpandHome("a~", "/home/u"), "a~");
}

TEST(TextField, StepsOverWholeCharacters) {
    // Caret positions are byte offsets. SetText puts the caret at the end (4). Left skips the
    // two-byte character, 3 to 1, and Delete removes both of its bytes. Inserting four bytes moves
    // the caret from 1 to 5. SetCaret snaps back to the start of a character.
    detail::TextField f;
    f.SetText("a\xC3\xA9z");  // a, e acute (two bytes), z
    EXPECT_EQ(f.Caret(), 4u);
    f.Left();
    EXPECT_EQ(f.Caret(), 3u);
    f.Left();
    EXPECT_EQ(f.Caret(), 1u);
    f.Delete();
    EXPECT_EQ(f.Text(), "az");
    f.Insert("\xC3\xA9\xC3\xA9");
    EXPECT_EQ(f.Caret(), 5u);
    f.Backspace();
    EXPECT_EQ(f.Text(), "a\xC3\xA9z");
    f.SetCaret(2);  // inside the two-byte character: back to its start
    EXPECT_EQ(f.Caret(), 1u);

    // A byte that starts no valid sequence is one character.
    f.SetText("x\xC3y");
    // From the end, the first Backspace removes "y" and the second removes the lone byte. At the
    // start (Home), Backspace changes nothing.
    f.Backspace();
    f.Backspace();
    EXPECT_EQ(f.Text(), "x");
    f.Home();
    f.Backspace();
    EXPECT_EQ(f.Text(), "x");
}

TEST(TextField, TypingReplacesTheSelection) {
    using Move = detail::TextField::Move;
    detail::TextField f;
    // Typing replaces a selection. Three extended Lefts from 8 select 5 to 8, "pch", and the
    // selection is reported low to high, so "txt" replaces it. An extended Home followed by
    // Backspace deletes everything. Extended Rights step 0 to 1 to 3, the whole two-byte
    // character. A plain Right then collapses the selection at its end, 3, rather than moving on,
    // so Delete removes "b".
    f.SetText("proposed.pch");
    f.SelectAll();
    f.Insert("m");
    EXPECT_EQ(f.Text(), "m");
    f.Insert("ine.pch");
    f.Left(Move::Extend);
    f.Left(Move::Extend);
    f.Left(Move::Extend);
    EXPECT_EQ(f.SelectionStart(), 5u);
    EXPECT_EQ(f.SelectionEnd(), 8u);
    f.Insert("txt");
    EXPECT_EQ(f.Text(), "mine.txt");
    f.Home(Move::Extend);
    f.Backspace();
    EXPECT_EQ(f.Text(), "");
    f.SetText("a\xC3\xA9" "b");
    f.Home();
    f.Right(Move::Extend);
    f.Right(Move::Extend);
    EXPECT_EQ(f.SelectionEnd(), 3u) << "a whole character";
    f.Right();  // without Shift: the selection's end
    EXPECT_FALSE(f.HasSelection());
    EXPECT_EQ(f.Caret(), 3u);
    f.Delete();
    EXPECT_EQ(f.Text(), "a\xC3\xA9");
}

}  // namespace
}  // namespace os::test
