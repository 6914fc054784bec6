// Targets and backup names that are symbolic links (to files inside and outside the
// patch's folder, to folders, dangling, in a loop), folders and pipes. A target that
// is not a regular file itself is refused without anything changing; an entry of any
// kind under a backup name is left alone and the next free number is taken. Nothing
// outside the patch's folder is ever written, and nothing blocks on a pipe.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "patcher/PatcherRun.h"
#include "tests/patcher/patcher_fixtures.h"

namespace patcher {
namespace {

using namespace patcher::testing;
namespace fs = std::filesystem;

class LinksAndSpecialFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::mkdir((root / "patch").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((root / "outside").c_str(), 0755), 0);
        WriteWholeFile(outsideFile, kOld);
        WriteWholeFile(folder + "/fix.pch", TypedPatch("tool.bin"));
    }

    // What an entry is and where it points, to see that it was left alone.
    static std::string Describe(const std::string& path) {
        std::error_code e;
        const fs::file_status s = fs::symlink_status(path, e);
        if (fs::is_symlink(s)) return "link to " + fs::read_symlink(path).string();
        if (fs::is_directory(s)) return "folder";
        if (fs::is_fifo(s)) return "pipe";
        if (fs::is_regular_file(s)) return "file " + ReadWholeFile(path);
        return "nothing";
    }

    Outcome Run() { return RunPatcher("patcher " + folder + "/fix.pch"); }

    TempFolder root;
    const std::string folder = root / "patch";
    const std::string outsideFile = root / "outside/real.bin";
};

TEST_F(LinksAndSpecialFiles, ATargetThatIsNoRegularFileItselfIsRefused) {
    const std::string target = folder + "/tool.bin";
    struct Case {
        const char* what;
        std::function<void()> make;
        Message message;
        const char* reason;
    } cases[] = {
        {"link to a file outside", [&] { fs::create_symlink("../outside/real.bin", target); },
         Message::CannotOpenTarget, "It is a symbolic link."},
        {"link to a file beside it",
         [&] {
             WriteWholeFile(folder + "/real.bin", kOld);
             fs::create_symlink("real.bin", target);
         },
         Message::CannotOpenTarget, "It is a symbolic link."},
        {"dangling link", [&] { fs::create_symlink("nowhere", target); }, Message::CannotOpenTarget,
         "It is a symbolic link."},
        {"link in a loop", [&] { fs::create_symlink("tool.bin", target); }, Message::CannotOpenTarget,
         "It is a symbolic link."},
        {"link to a device", [&] { fs::create_symlink("/dev/zero", target); }, Message::CannotOpenTarget,
         "It is a symbolic link."},
        {"link to a folder", [&] { fs::create_symlink("../outside", target); }, Message::TargetNotFound, ""},
        {"folder", [&] { fs::create_directory(target); }, Message::TargetNotFound, ""},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0); }, Message::CannotOpenTarget,
         "It is not a regular file"},
    };
    for (const Case& c : cases) {
        fs::remove_all(target);
        fs::remove_all(folder + "/real.bin");
        c.make();
        const std::set<std::string> before = Listing(folder);
        const std::string entry = Describe(target);
        const Outcome o = Run();
        EXPECT_EQ(o.message, c.message) << c.what << ": " << o.text;
        EXPECT_NE(o.text.find(c.reason), std::string::npos) << c.what << ": " << o.text;
        EXPECT_EQ(o.ExitCode(), 1) << c.what;
        EXPECT_EQ(Listing(folder), before) << c.what;
        EXPECT_EQ(Describe(target), entry) << c.what;
        EXPECT_EQ(ReadWholeFile(outsideFile), kOld) << c.what;
    }
}

TEST_F(LinksAndSpecialFiles, AnyEntryUnderABackupNameIsPassedOver) {
    const std::string slot = folder + "/tool.bin.000";
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"link to a file outside", [&] { fs::create_symlink("../outside/real.bin", slot); }},
        {"dangling link", [&] { fs::create_symlink("../outside/nothing", slot); }},
        {"link in a loop", [&] { fs::create_symlink("tool.bin.000", slot); }},
        {"link to a folder", [&] { fs::create_symlink("../outside", slot); }},
        {"folder", [&] { fs::create_directory(slot); }},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(slot.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        for (const std::string name : {"tool.bin", "tool.bin.000", "tool.bin.001"}) fs::remove_all(folder + "/" + name);
        WriteWholeFile(folder + "/tool.bin", kOld);
        c.make();
        const std::string entry = Describe(slot);
        const Outcome o = Run();
        EXPECT_EQ(o.message, Message::Complete) << c.what << ": " << o.text;
        EXPECT_EQ(ReadWholeFile(folder + "/tool.bin"), kNew) << c.what;
        EXPECT_EQ(ReadWholeFile(folder + "/tool.bin.001"), kOld) << c.what;
        EXPECT_EQ(Describe(slot), entry) << c.what;
        EXPECT_EQ(Listing(folder), (std::set<std::string>{"fix.pch", "tool.bin", "tool.bin.000", "tool.bin.001"}))
            << c.what;
        EXPECT_EQ(ReadWholeFile(outsideFile), kOld) << c.what;
        EXPECT_EQ(Listing(root / "outside"), std::set<std::string>{"real.bin"}) << c.what;
    }
}

TEST_F(LinksAndSpecialFiles, AFolderThatIsALinkIsRefused) {
    // The patch and its target in a real folder, reached through a link in place of the
    // folder's own name: nothing is read or written through it.
    WriteWholeFile(folder + "/tool.bin", kOld);
    fs::create_directory_symlink("patch", root / "via");
    const Outcome o = RunPatcher("patcher " + (root / "via") + "/fix.pch");
    EXPECT_EQ(o.message, Message::CannotOpenPatch) << o.text;
    EXPECT_NE(o.text.find("Its folder is a symbolic link."), std::string::npos) << o.text;
    EXPECT_EQ(o.ExitCode(), 1);
    EXPECT_EQ(Listing(folder), (std::set<std::string>{"fix.pch", "tool.bin"}));
    EXPECT_EQ(ReadWholeFile(folder + "/tool.bin"), kOld);

    // A link further up the path is followed as ever: only the folder's own name counts.
    fs::create_directory_symlink(".", root / "up");
    EXPECT_EQ(RunPatcher("patcher " + (root / "up/patch") + "/fix.pch").message, Message::Complete);
    EXPECT_EQ(ReadWholeFile(folder + "/tool.bin"), kNew);
}

}  // namespace
}  // namespace patcher
