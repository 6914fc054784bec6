// Parts of sarvelo-cli in-process: the atomic output over the fault-injecting system
// call seam, the progress bar's drawing, and the interrupt flag.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/files/FileLock.h"
#include "support/AtomicOutput.h"
#include "cli/Interrupt.h"
#include "cli/TerminalProgress.h"
#include "tests/platform/files/fault_syscalls.h"
#include "tests/platform/files/temp_folder.h"

namespace cli {
namespace {

using os::testing::Faults;
using support::AtomicOutput;
using support::Replace;
using os::testing::ReadWholeFile;
using os::testing::TempFolder;

const std::string kPatch = "patch bytes";

bool Commit(AtomicOutput& out, Replace replace) {
    return out.Commit(reinterpret_cast<const std::uint8_t*>(kPatch.data()), static_cast<std::uint32_t>(kPatch.size()),
                      replace);
}

std::size_t Entries(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class AtomicOutputFaults : public ::testing::Test {
protected:
    void SetUp() override { Faults() = {}; }
    void TearDown() override { Faults() = {}; }
    TempFolder dir;
};

TEST_F(AtomicOutputFaults, FlushesTheFileAndThenTheFolder) {
    AtomicOutput out(dir / "fix.pch");
    ASSERT_TRUE(out.Open());
    ASSERT_TRUE(Commit(out, Replace::Never));
    EXPECT_EQ(ReadWholeFile(dir / "fix.pch"), kPatch);
    EXPECT_EQ(Faults().fsyncs, 2);  // the file before its rename, the folder after
    // Never replacing, a file without a name is simply named; a named one is renamed.
    EXPECT_EQ(Faults().renames + Faults().links, 1);
    EXPECT_EQ(out.FolderFlushError(), 0);
    EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST_F(AtomicOutputFaults, AFailedFlushKeepsThePatchNameUntouched) {
    // A rename before the bytes are on disk could leave an empty patch after a crash:
    // when the flush fails, nothing is renamed and the temporary file goes.
    for (const Replace replace : {Replace::Never, Replace::Allowed}) {
        Faults() = {};
        std::filesystem::remove(dir / "fix.pch");
        if (replace == Replace::Allowed) os::testing::WriteWholeFile(dir / "fix.pch", "previous");
        AtomicOutput out(dir / "fix.pch");
        ASSERT_TRUE(out.Open());
        Faults().failFsync = true;
        EXPECT_FALSE(Commit(out, replace));
        EXPECT_EQ(out.ErrorCode(), EIO);
        EXPECT_EQ(Faults().renames, 0);
        if (replace == Replace::Allowed) {
            EXPECT_EQ(ReadWholeFile(dir / "fix.pch"), "previous");
            EXPECT_EQ(Entries(dir.path()), 1u);
        } else {
            EXPECT_EQ(Entries(dir.path()), 0u);
        }
    }
}

TEST_F(AtomicOutputFaults, TemporaryFilesOfKilledRunsForThePathGo) {
    const std::vector<std::string> kept = {".fix.pch.abc.tmp", ".other.pch.abcdef.tmp", ".fix.pch.inuse1.tmp"};
    for (const std::string& name : kept) os::testing::WriteWholeFile(dir / name, "x");
    os::testing::WriteWholeFile(dir / ".fix.pch.k3x9q0.tmp", "a complete patch of a killed run");
    // Another run writing the same patch holds its temporary file locked.
    const os::FileHandle other = os::CreateFile(dir / ".fix.pch.inuse1.tmp", os::FileAccess::Write,
                                                os::FileShare::None, os::FileCreation::OpenExisting);
    ASSERT_TRUE(os::LockFile(other, os::LockWait::No));
    for (const bool unnamed : {true, false}) {
        Faults().unnamedUnsupported = !unnamed;
        AtomicOutput out(dir / "fix.pch");
        ASSERT_TRUE(out.Open());
        ASSERT_TRUE(Commit(out, Replace::Allowed));
        EXPECT_EQ(Entries(dir.path()), kept.size() + 1) << unnamed;
        for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
        EXPECT_EQ(ReadWholeFile(dir / "fix.pch"), kPatch);
    }
    os::CloseHandle(other);
}

// What the bar wrote to a stream.
class Captured {
public:
    Captured() : file_(open_memstream(&data_, &size_)) {}
    ~Captured() {
        std::fclose(file_);
        std::free(data_);
    }
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;
    std::FILE* file() const { return file_; }
    std::string Text() {
        std::fflush(file_);
        return std::string(data_, size_);
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

TEST(TerminalProgress, DrawsTheRunOverBothPassesAndClearsItsLine) {
    Captured out;
    TerminalProgress bar(true, out.file());
    bar.SetColumns(80);
    // A quarter of the first pass of 4 MiB is an eighth of the run: 12% fills 2 of
    // the 24 places. Right at the start the time left is not yet known and not shown.
    bar.ShowProgress((4u << 20) - 1, 1u << 20);
    const std::string first = "\r  pass 1   12%  [##----------------------]  1.0 / 4.0 MiB\033[K";
    EXPECT_EQ(out.Text(), first);
    bar.ShowProgress(1, 1);  // the end of a pass is always drawn: half the run
    bar.ShowProgress(100, 50);
    EXPECT_EQ(out.Text(), first +
                              "\r  pass 1   50%  [############------------]\033[K"
                              "\r  pass 2   75%  [##################------]  0.0 / 0.0 MiB\033[K");
    const std::string drawn = out.Text();
    bar.Clear();
    EXPECT_EQ(out.Text(), drawn + "\r\033[K");
    bar.Clear();  // nothing drawn since: nothing to clear
    EXPECT_EQ(out.Text(), drawn + "\r\033[K");
}

TEST(TerminalProgress, TheLineNeverReachesTheLastColumn) {
    // The widest line there is: two-digit pass, 100%, big sizes, a long time left.
    for (int columns = 1; columns <= 120; ++columns) {
        const std::string line = ProgressLine(12, 1.0, 4000ull << 20, 4095ull << 20, 359999, columns);
        EXPECT_LE(line.size(), static_cast<std::size_t>(std::max(columns - 1, 1))) << columns;
    }
    struct Case {
        int columns;
        const char* line;
    } cases[] = {
        {80, "  pass 1   40%  [#########---------------]  10.0 / 100.0 MiB  1:05 left"},
        {60, "  pass 1   40%  [####--------]  10.0 / 100.0 MiB  1:05 left"},
        {50, "  pass 1   40%  [#####--------]  10.0 / 100.0 MiB"},
        {30, "  pass 1   40%  [####-------]"},
        {20, "  pass 1   40%"},
        {10, "  pass 1 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressLine(1, 0.4, 10u << 20, 100u << 20, 65, c.columns), c.line) << c.columns;
    }
}

TEST(TerminalProgress, DrawsNothingWhenNotVisible) {
    Captured out;
    TerminalProgress bar(false, out.file());
    bar.ShowProgress(100, 50);
    bar.ShowProgress(1, 1);
    bar.Clear();
    EXPECT_EQ(out.Text(), "");
}

TEST(Interrupt, SigintRaisesTheFlagTheSinkReports) {
    ASSERT_TRUE(InstallInterruptHandler());
    TerminalProgress bar(false);
    EXPECT_FALSE(bar.Cancelled());
    std::raise(SIGINT);
    EXPECT_TRUE(InterruptRequested());
    EXPECT_TRUE(bar.Cancelled());
}

}  // namespace
}  // namespace cli
