// What the file dialog lists and how it reads typed names and moves its caret.
#include <gtest/gtest.h>

#include "platform/dialogs/DialogPaths.h"
#include "platform/dialogs/FolderListing.h"
#include "platform/dialogs/TextField.h"
#include "tests/platform/dialogs/TempTree.h"

namespace os::test {
namespace {

using detail::FolderEntry;

TEST(FolderListing, FoldersFirstSortedFilteredWithoutHiddenNames) {
    const TempTree tree{"beta.txt", "Alpha.TXT", "gamma.bin", "noext", ".hidden", "sub/", "Zeta/", "a.txt/"};
    const auto listed = detail::ListFolder(tree.Root(), "*.txt");
    ASSERT_TRUE(listed);
    // A folder named like a file is still a folder; letter case does not decide order.
    EXPECT_EQ(*listed, (std::vector<FolderEntry>{
                           {"a.txt", true}, {"sub", true}, {"Zeta", true}, {"Alpha.TXT", false}, {"beta.txt", false}}));

    const auto all = detail::ListFolder(tree.Root(), "*.*");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 7u);  // "noext" too
    EXPECT_EQ(all->back(), (FolderEntry{"noext", false}));

    EXPECT_FALSE(detail::ListFolder(tree / "missing", ""));
}

TEST(FolderListing, PatternMatching) {
    struct Case {
        const char* name;
        const char* patterns;
        bool matches;
    };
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

TEST(DialogPaths, TypedNamesResolveAgainstTheFolder) {
    struct Case {
        const char* folder;
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"/home/u", "a.txt", "/home/u/a.txt"},   {"/home/u", "/etc/x", "/etc/x"},
        {"/home/u", "../v/b", "/home/v/b"},      {"/home/u", "./c//d/", "/home/u/c/d"},
        {"/", "..", "/"},                        {"/home/u", "../../../..", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(detail::ResolvePath(c.folder, c.name), c.path) << c.name;

    EXPECT_EQ(detail::ParentFolder("/a/b"), "/a");
    EXPECT_EQ(detail::ParentFolder("/a"), "/");
    EXPECT_EQ(detail::LastStep("/a/b.txt"), "b.txt");
    EXPECT_TRUE(detail::HasExtension("/a/b.txt"));
    EXPECT_FALSE(detail::HasExtension("/a.d/readme"));
    EXPECT_FALSE(detail::HasExtension("/a/.profile"));
}

TEST(TextField, StepsOverWholeCharacters) {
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
    f.Backspace();
    f.Backspace();
    EXPECT_EQ(f.Text(), "x");
    f.Home();
    f.Backspace();
    EXPECT_EQ(f.Text(), "x");
}

}  // namespace
}  // namespace os::test
