// The patcher's run in-process, over the fault-injecting system call seam: the
// failures a test cannot cause on a real disk (renames, creation, writes, reads).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>

#include <csignal>
#include <filesystem>
#include <utility>
#include <vector>
#include <string>

#include "patcher/CommandLine.h"
#include "patcher/FileSink.h"
#include "patcher/PatcherRun.h"
#include "patcher/TargetSearch.h"
#include "tests/patcher/patcher_fixtures.h"
#include "platform/files/FileLock.h"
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

TEST_F(PatcherFaults, TheOldVersionKeepsItsNameWhileTheNewOneIsWritten) {
    // The backup is a second name of the old file, not a copy, and no temporary file
    // stays behind.
    struct stat before {};
    ASSERT_EQ(::stat((dir / "tool.bin").c_str(), &before), 0);
    EXPECT_EQ(Run().message, Message::Complete);
    struct stat backup {};
    ASSERT_EQ(::stat((dir / "tool.bin.000").c_str(), &backup), 0);
    EXPECT_EQ(backup.st_ino, before.st_ino);
    // The new version is written without a name and named only for its rename.
    EXPECT_EQ(Faults().unnamed, 1);
    EXPECT_EQ(Faults().links, 2);
    EXPECT_EQ(Faults().renames, 1);  // only the new version's rename into place
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"fix.pch", "tool.bin", "tool.bin.000"}));

    // Without hard links the old version is renamed to its backup name instead.
    std::filesystem::remove(dir / "tool.bin");
    std::filesystem::rename(dir / "tool.bin.000", dir / "tool.bin");
    Faults() = {};
    Faults().linkUnsupported = true;
    EXPECT_EQ(Run().message, Message::Complete);
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), kNew);
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin.000"), kOld);
    EXPECT_EQ(Faults().renames, 2);
}

TEST_F(PatcherFaults, RenameToBackupFails) {
    Faults().linkUnsupported = true;
    Faults().failingRenames = 1;
    const Outcome o = Run();
    EXPECT_EQ(o.message, Message::CannotRename);
    EXPECT_EQ(o.text, "Could not rename current version of target file " + (dir / "tool.bin") + " to " +
                          (dir / "tool.bin") + ".000\rCheck if it is not used currently.\rDevice or resource busy.");
    EXPECT_EQ(o.ExitCode(), 1);
    ExpectUnchanged();
}

TEST_F(PatcherFaults, FailedWritesChangeNothingAndSayWhy) {
    struct Case {
        const char* what;
        std::int64_t writeFailsAfter;
        bool failFsync;
        bool failCreate;
        unsigned failingRenames;
        const char* reason;
    } cases[] = {
        {"the temporary file cannot be made", -1, false, true, 0, "Permission denied."},
        {"disk full at once", 0, false, false, 0, "No space left on device."},
        {"disk full midway", 20, false, false, 0, "No space left on device."},
        {"flush fails", -1, true, false, 0, "Input/output error."},
        {"the rename into place fails", -1, false, false, 1, "Device or resource busy."},
    };
    for (const Case& c : cases) {
        Faults() = {};
        Faults().writeFailsAfter = c.writeFailsAfter;
        Faults().failFsync = c.failFsync;
        Faults().failCreate = c.failCreate;
        Faults().failingRenames = c.failingRenames;
        const Outcome o = Run();
        // The old version never left its name (a second name was taken away again).
        EXPECT_EQ(o.message, Message::WriteFailedUntouched) << c.what;
        EXPECT_EQ(o.text, "Could not write new version of target file " + (dir / "tool.bin") +
                              "\rNothing was changed.\r" + c.reason)
            << c.what;
        EXPECT_EQ(o.ExitCode(), 1);
        ExpectUnchanged();
    }
}

TEST_F(PatcherFaults, FailedRenameAndFailedRestoreSayWhereTheOldVersionIs) {
    // No hard links: the old version is renamed away (rename 0), the new one cannot
    // take its place (1) and the old one cannot go back (2).
    Faults().linkUnsupported = true;
    Faults().failingRenames = 0b110;
    const Outcome o = Run();
    EXPECT_EQ(o.message, Message::WriteFailedKept);
    const std::string t = dir / "tool.bin";
    EXPECT_EQ(o.text, "Could not write new version of target file " + t + "\rIts previous version stays under " + t +
                          ".000\rRename it back manually.\rDevice or resource busy.");
    EXPECT_EQ(ReadWholeFile(t + ".000"), kOld);
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"fix.pch", "tool.bin.000"}));  // no partial new version
}

TEST_F(PatcherFaults, AFailedRenameSaysWhereTheOldVersionIs) {
    // In a sticky folder the new version may not replace another user's file, and the
    // backup name (a second name of that file) may not be taken away either: the old
    // version is then under both names, and the message says so.
    Faults().failingRenames = 1;
    Faults().failUnlink = true;
    const Outcome o = Run();
    EXPECT_EQ(o.message, Message::WriteFailedTwoNames);
    const std::string t = dir / "tool.bin";
    EXPECT_EQ(o.text, "Could not write new version of target file " + t + "\rIts previous version is in place, and also "
                      "under " + t + ".000.\rDevice or resource busy.");
    EXPECT_EQ(ReadWholeFile(t), kOld);
    EXPECT_EQ(ReadWholeFile(t + ".000"), kOld);
}

// What a test does to the target at one call of the seam, once.
os::testing::Call gChangeAt;
void (*gChange)() = nullptr;
void ChangeOnce(os::testing::Call call) {
    if (call != gChangeAt || gChange == nullptr) return;
    auto change = gChange;
    gChange = nullptr;
    change();
}
std::string gTarget;
std::int64_t gPatchSize = 0;

TEST_F(PatcherFaults, ATargetChangedWhileItIsPatchedIsLeftAsTheOtherProgramMadeIt) {
    using os::testing::Call;
    gTarget = dir / "tool.bin";
    struct Case {
        const char* what;
        Call at;
        void (*change)();
        std::string after;  // the target's contents afterwards
    } cases[] = {
        {"a line appended while the new version is written", Call::Write,
         [] { std::ofstream(gTarget, std::ios::app) << "appended\n"; }, kOld + "appended\n"},
        {"the same size written over", Call::Write,
         [] {
             std::fstream(gTarget, std::ios::in | std::ios::out | std::ios::binary) << "A";
             const timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 5, 0}};
             ::utimensat(AT_FDCWD, gTarget.c_str(), later, 0);
         },
         "A" + kOld.substr(1)},
        {"replaced by another file after its backup name was made", Call::Fstatat,
         [] {
             WriteWholeFile(gTarget + ".other", "another file");
             std::filesystem::rename(gTarget + ".other", gTarget);
         },
         "another file"},
        // Someone who may write the folder swaps the temporary name for a link in the
        // moment before the rename, which then puts the link under the target's name:
        // the old version goes back.
        {"the temporary name swapped for a link just before the rename", Call::Renameat,
         [] {
             for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(gTarget).parent_path())) {
                 const std::string name = e.path().filename().string();
                 if (name.rfind(".tool.bin.patcher-", 0) != 0) continue;
                 std::filesystem::create_symlink("/etc/hostname", gTarget + ".link");
                 std::filesystem::rename(gTarget + ".link", e.path());
             }
         },
         kOld},
    };
    for (const Case& c : cases) {
        WriteWholeFile(gTarget, kOld);
        Faults() = {};
        gChangeAt = c.at;
        gChange = c.change;
        // The last case changes the target at the look that follows the backup link.
        if (c.at == Call::Fstatat) {
            Faults().beforeCall = [](Call call) {
                if (call == Call::Linkat) Faults().beforeCall = &ChangeOnce;
            };
        } else {
            Faults().beforeCall = &ChangeOnce;
        }
        const Outcome o = Run();
        EXPECT_EQ(o.message, Message::TargetChanged) << c.what << ": " << o.text;
        EXPECT_EQ(o.text, "Target file " + gTarget + " was changed or replaced by another program while it was "
                          "patched.\rThe new version was not put in place.");
        EXPECT_EQ(ReadWholeFile(gTarget), c.after) << c.what;
        EXPECT_EQ(Listing(dir.path()), before_) << c.what;
    }
}

TEST_F(PatcherFaults, ATargetChangedWhileItIsReadIsRefused) {
    using os::testing::Call;
    gTarget = dir / "tool.bin";
    const auto patchSize = static_cast<std::int64_t>(TypedPatch("tool.bin").size());
    for (const bool grows : {true, false}) {
        WriteWholeFile(gTarget, kOld);
        Faults() = {};
        Faults().readChunk = 8;
        // The first reads are the patch's; the change comes once the target is half read.
        gChange = grows ? +[] { std::ofstream(gTarget, std::ios::app) << "more"; }
                        : +[] { std::filesystem::resize_file(gTarget, 10); };
        Faults().beforeCall = [](Call call) {
            if (call == Call::Read && Faults().bytesRead >= gPatchSize + 16) ChangeOnce(Call::Read);
        };
        gChangeAt = Call::Read;
        gPatchSize = patchSize;
        const Outcome o = Run();
        EXPECT_EQ(o.message, Message::CannotOpenTarget) << grows;
        EXPECT_EQ(o.text, "Could not open target file " + gTarget + "\rIt changed while it was read; nothing was changed.")
            << grows;
        EXPECT_EQ(Listing(dir.path()), before_);
    }
}

int gSignalToRaise = 0;
void RaiseSignal() { std::raise(gSignalToRaise); }

TEST_F(PatcherFaults, SignalsDuringTheWriteUndoIt) {
    for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}}) {
        Faults() = {};
        gSignalToRaise = signal;
        Faults().beforeWrite = &RaiseSignal;
        const Outcome o = Run();
        EXPECT_EQ(o.message, Message::Interrupted) << name;
        EXPECT_EQ(o.text, "Patching of target file " + (dir / "tool.bin") + " was stopped by " + name +
                              ".\rNothing was changed.");
        EXPECT_EQ(o.ExitCode(), 1);
        ExpectUnchanged();
    }
}

TEST_F(PatcherFaults, TemporaryFilesOfAKilledRunAreRemoved) {
    std::set<std::string> kept = {".tool.bin.patcher-abc.tmp", ".tool.bin.patcher-abcdef.tmp2",
                                  ".other.patcher-abcdef.tmp", "tool.bin.patcher-abcdef.tmp"};
    for (const std::string& name : kept) WriteWholeFile(dir / name, "x");
    // One that a running program holds locked is still being written; one with a
    // second name is not a temporary file of ours.
    WriteWholeFile(dir / ".tool.bin.patcher-inuse1.tmp", "being written");
    const os::FileHandle writer = os::CreateFile(dir / ".tool.bin.patcher-inuse1.tmp", os::FileAccess::Write,
                                                 os::FileShare::None, os::FileCreation::OpenExisting);
    ASSERT_TRUE(os::LockFile(writer, os::LockWait::No));
    WriteWholeFile(dir / "elsewhere", "x");
    std::filesystem::create_hard_link(dir / "elsewhere", dir / ".tool.bin.patcher-linked.tmp");
    kept.insert({".tool.bin.patcher-inuse1.tmp", ".tool.bin.patcher-linked.tmp", "elsewhere"});
    WriteWholeFile(dir / ".tool.bin.patcher-k3x9q0.tmp", "half a new version");
    for (const bool unnamed : {true, false}) {
        Faults().unnamedUnsupported = !unnamed;
        EXPECT_EQ(Run().message, Message::Complete);
        std::set<std::string> expected = kept;
        expected.insert({"fix.pch", "tool.bin", "tool.bin.000"});
        EXPECT_EQ(Listing(dir.path()), expected) << unnamed;
        std::filesystem::remove(dir / "tool.bin");
        std::filesystem::rename(dir / "tool.bin.000", dir / "tool.bin");
    }
    os::CloseHandle(writer);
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
