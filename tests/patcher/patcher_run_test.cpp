// The patcher's run in-process, over the fault-injecting system call seam: the
// failures a test cannot cause on a real disk (renames, creation, writes, reads).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
#include <string>

#include "patcher/CommandLine.h"
#include "patcher/FileSink.h"
#include "patcher/PatcherRun.h"
#include "patcher/TargetSearch.h"
#include "tests/patcher/patcher_fixtures.h"
#include "platform/files/Files.h"
#include "tests/platform/files/fault_syscalls.h"

namespace patcher {
namespace {

using namespace patcher::testing;
using os::testing::Faults;

TEST(CommandLine, PatchPathIsEverythingAfterTheProgram) {
    struct Case {
        const char* line;
        const char* path;
    } cases[] = {
        {"patcher fix.pch", "fix.pch"},
        {"patcher", ""},
        {"patcher   ", ""},
        {"\"/my tools/patcher\" \"/my patches/fix 1.pch\"", "/my patches/fix 1.pch"},
        {"\"/my tools/patcher\"", ""},
        {"\"/my tools/patcher", ""},               // no closing quote: nothing follows the name
        {"patcher my patch.pch", "my patch.pch"},  // a second argument is part of the path
        {"patcher  \t fix.pch \t ", "fix.pch"},
        {"patcher \" spaced.pch \"", "spaced.pch"},
        {"patcher \"half.pch", "half.pch"},
        {"patcher a\"b.pch", "a\"b.pch"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PatchPathFromCommandLine(c.line), c.path) << c.line;
}

TEST(TargetSearch, CandidatesInOrder) {
    struct Case {
        const char* patch;
        const char* name;
        std::vector<std::string> candidates;
    } cases[] = {
        {"/upd/fix.pch", "tool.exe", {"/upd/tool.exe", "tool.exe", "/upd/fix.exe"}},
        {"/upd/fix.pch", "readme", {"/upd/readme", "readme", "/upd/fixreadme"}},
        {"fix.pch", "tool.exe", {"tool.exe", "tool.exe", "fix.exe"}},
        {"/upd/fix", "tool.exe", {"/upd/tool.exe", "tool.exe", ".exe"}},
        {"/v1.2/fix", "tool.exe", {"/v1.2/tool.exe", "tool.exe", "/v1.exe"}},  // last "." of the whole path
        {"/upd/fix.pch", "", {"/upd/", "", "/upd/fix"}},
        {"/upd/fix.pch", "a.tar.gz", {"/upd/a.tar.gz", "a.tar.gz", "/upd/fix.gz"}},
    };
    for (const Case& c : cases) EXPECT_EQ(TargetCandidates(c.patch, c.name), c.candidates) << c.patch << " " << c.name;

    for (const char* bad : {"a/b", "/etc/passwd", "..", ".", "../x", "x/"}) EXPECT_FALSE(IsPlainFileName(bad)) << bad;
    for (const char* good : {"", "tool.exe", "...", ".hidden", "a b"}) EXPECT_TRUE(IsPlainFileName(good)) << good;
}

class PatcherFaults : public ::testing::Test {
protected:
    void SetUp() override {
        Faults() = {};
        WriteWholeFile(dir / "tool.bin", kOld);
        WriteWholeFile(dir / "fix.pch", TypedPatch("tool.bin"));
        before_ = Listing(dir.path());
    }
    void TearDown() override { Faults() = {}; }

    Outcome Run() { return RunPatcher("patcher " + (dir / "fix.pch")); }

    void ExpectUnchanged() {
        EXPECT_EQ(Listing(dir.path()), before_);
        EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), kOld);
    }

    TempFolder dir;
    std::set<std::string> before_;
};

TEST_F(PatcherFaults, CompletesOnlyAfterFlushingFileAndFolder) {
    const Outcome o = Run();
    EXPECT_EQ(o.message, Message::Complete);
    EXPECT_EQ(o.ExitCode(), 0);
    EXPECT_EQ(Faults().fsyncs, 2);
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), kNew);
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin.000"), kOld);
}

TEST_F(PatcherFaults, RenameToBackupFails) {
    Faults().failingRenames = 1;
    const Outcome o = Run();
    EXPECT_EQ(o.message, Message::CannotRename);
    EXPECT_EQ(o.text, "Could not rename current version of target file " + (dir / "tool.bin") + " to " +
                          (dir / "tool.bin") + ".000\rCheck if it is not used currently.");
    EXPECT_EQ(o.ExitCode(), 1);
    ExpectUnchanged();
}

TEST_F(PatcherFaults, CreatingTheNewVersionFails) {
    Faults().failCreate = true;
    const Outcome o = Run();
    EXPECT_EQ(o.message, Message::CannotCreate);
    const std::string t = dir / "tool.bin";
    EXPECT_EQ(o.text, "Could not create new version of target file " + t + "\rWill now try to rename " + t +
                          ".000 back to " + t + "\rIf this will fail, rename it manually.");
    ExpectUnchanged();  // renamed back

    // When renaming back fails too, the old version stays under the backup name.
    Faults() = {};
    Faults().failCreate = true;
    Faults().failingRenames = 0b10;
    EXPECT_EQ(Run().message, Message::CannotCreate);
    EXPECT_FALSE(std::filesystem::exists(dir / "tool.bin"));
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin.000"), kOld);
}

TEST_F(PatcherFaults, FailedWritePutsThePreviousVersionBack) {
    struct Case {
        const char* what;
        std::int64_t writeFailsAfter;
        bool failFsync;
    } cases[] = {
        {"disk full at once", 0, false},
        {"disk full midway", 20, false},
        {"flush fails", -1, true},
    };
    for (const Case& c : cases) {
        Faults() = {};
        Faults().writeFailsAfter = c.writeFailsAfter;
        Faults().failFsync = c.failFsync;
        const Outcome o = Run();
        EXPECT_EQ(o.message, Message::WriteFailedRestored) << c.what;
        EXPECT_EQ(o.text, "Could not write new version of target file " + (dir / "tool.bin") +
                              "\rIts previous version is back in place.")
            << c.what;
        EXPECT_EQ(o.ExitCode(), 1);
        ExpectUnchanged();
    }
}

TEST_F(PatcherFaults, FailedWriteAndFailedRestoreSayWhereTheOldVersionIs) {
    Faults().writeFailsAfter = 20;
    Faults().failingRenames = 0b10;  // the backup rename works, the one back does not
    const Outcome o = Run();
    EXPECT_EQ(o.message, Message::WriteFailedKept);
    const std::string t = dir / "tool.bin";
    EXPECT_EQ(o.text, "Could not write new version of target file " + t + "\rIts previous version stays under " + t +
                          ".000\rRename it back manually.");
    EXPECT_EQ(ReadWholeFile(t + ".000"), kOld);
    EXPECT_FALSE(std::filesystem::exists(t));  // no partial new version left behind
}

TEST_F(PatcherFaults, FailedOrShortReadsAreReported) {
    const auto patchSize = static_cast<std::int64_t>(TypedPatch("tool.bin").size());
    struct Case {
        const char* what;
        std::int64_t failsAfter;
        std::int64_t endsAfter;
        Message message;
    } cases[] = {
        {"patch read fails", 5, -1, Message::CannotOpenPatch},
        {"patch ends early", -1, patchSize - 1, Message::CannotOpenPatch},
        {"target read fails", patchSize + 3, -1, Message::CannotOpenTarget},
        {"target ends early", -1, patchSize + 3, Message::CannotOpenTarget},
    };
    for (const Case& c : cases) {
        Faults() = {};
        Faults().readChunk = 7;
        Faults().readFailsAfter = c.failsAfter;
        Faults().readEndsAfter = c.endsAfter;
        EXPECT_EQ(Run().message, c.message) << c.what;
        ExpectUnchanged();
    }
    // Pieces and interruptions alone are no failure.
    Faults() = {};
    Faults().readChunk = 3;
    Faults().readInterrupts = 5;
    Faults().writeChunk = 5;
    Faults().writeInterrupts = 5;
    EXPECT_EQ(Run().message, Message::Complete);
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), kNew);
}

TEST(FileSink, GathersWritesUpToItsBufferAndKeepsEveryByte) {
    Faults() = {};
    TempFolder dir;
    const std::string path = dir / "out.bin";
    const os::FileHandle file = os::CreateFile(path, os::FileAccess::Write, os::FileShare::None,
                                               os::FileCreation::CreateNew);
    ASSERT_NE(file, os::kInvalidFile);
    std::string expected;
    {
        FileSink sink(file);
        auto write = [&](std::size_t size) {
            std::string piece(size, 0);
            for (std::size_t k = 0; k < size; ++k) piece[k] = static_cast<char>((expected.size() + k) % 251);
            expected += piece;
            return sink.Write(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
        };
        constexpr std::size_t kBuffer = std::size_t{1} << 20;
        // Small writes are gathered: nothing reaches the file until the buffer is full.
        while (expected.size() + 1000 <= kBuffer) ASSERT_TRUE(write(1000));
        EXPECT_EQ(Faults().bytesWritten, 0);
        // The write that does not fit sends the full part first, and never more than
        // the buffer holds.
        ASSERT_TRUE(write(1000));
        EXPECT_GT(Faults().bytesWritten, 0);
        EXPECT_LE(Faults().bytesWritten, static_cast<std::int64_t>(kBuffer));
        // A write larger than the whole buffer goes out on its own.
        ASSERT_TRUE(write(kBuffer + kBuffer / 2));
        ASSERT_TRUE(write(7));
        ASSERT_TRUE(sink.Flush());
    }
    EXPECT_EQ(Faults().bytesWritten, static_cast<std::int64_t>(expected.size()));
    ASSERT_TRUE(os::CloseHandle(file));
    EXPECT_TRUE(ReadWholeFile(path) == expected);
    Faults() = {};
}

}  // namespace
}  // namespace patcher
