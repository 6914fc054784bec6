// sarvelo-cli's steps that touch files, in the order its run takes them (read OLD and
// NEW, make the image, write it through the atomic output), with each call of the
// system call seam failing in turn. After each run the patch's name holds the whole
// new patch or what it held before, no temporary file is left, success is reported
// only when the patch is written, and a failure names the file and the reason. The
// quick sweep (EIO and ENOSPC) runs with the unit tests; tests/sweeps/run sets
// SARVELO_FULL_SWEEPS=1 for every error.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "cli/InputFile.h"
#include "cli/Messages.h"
#include "cli/TerminalProgress.h"
#include "engine/creation/PatchImage.h"
#include "support/AtomicOutput.h"
#include "tests/platform/files/fault_sweep.h"
#include "tests/platform/files/temp_folder.h"

namespace cli {
namespace {

using os::testing::ArmFault;
using os::testing::Faults;
using os::testing::kShortTransfer;
using os::testing::ReadWholeFile;
using os::testing::TempFolder;
using os::testing::WriteWholeFile;

const std::string kOldFile = "The quick brown fox jumps over the lazy dog. The quick brown fox jumps again.";
const std::string kNewFile = "The quick red fox jumped over the lazy dog!! The quick brown fox jumps again..";
const std::string kEarlierPatch = "an earlier patch";

struct Result {
    bool written = false;
    std::string message;  // the report of a failed run
};

// The file steps of sarvelo-cli's run (cli/main.cpp), reports included.
Result MakePatch(const std::string& oldPath, const std::string& newPath, const std::string& patchPath, bool force) {
    std::string message;
    InputFile oldFile;
    InputFile newFile;
    if (!ReadInputFile(oldPath, oldFile, message) || !ReadInputFile(newPath, newFile, message)) return {false, message};
    TerminalProgress progress(false);
    const engine::FilePair files{oldFile.data(), oldFile.size, newFile.data(), newFile.size};
    const engine::PatchImage made = engine::MakePatchImage(files, newPath, false, nullptr, progress);
    support::AtomicOutput output(patchPath);
    if (!output.Open()) return {false, CannotCreateText(patchPath, output.ErrorCode())};
    if (!output.Commit(made.image->Memory(), made.image->Size(),
                       force ? support::Replace::Allowed : support::Replace::Never)) {
        return {false, CannotWriteText(patchPath, output.ErrorCode())};
    }
    return {true, {}};
}

std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Variant {
    const char* name;
    bool replacing;  // an earlier patch is there and --force is given
    bool inPieces;   // reads and writes move a few bytes at a time
};

std::string RunAndCheck(const Variant& v, const std::string& expectedPatch, std::int64_t call, int error,
                        std::string* madePatch) {
    TempFolder dir;
    const std::string oldPath = dir / "old.txt";
    const std::string newPath = dir / "new.txt";
    const std::string patchPath = dir / "fix.pch";
    WriteWholeFile(oldPath, kOldFile);
    WriteWholeFile(newPath, kNewFile);
    if (v.replacing) WriteWholeFile(patchPath, kEarlierPatch);

    ArmFault(call, error);
    if (v.inPieces) Faults().readChunk = Faults().writeChunk = 16;
    const Result r = MakePatch(oldPath, newPath, patchPath, v.replacing);
    Faults().failCall = -1;  // the checks below read through the standard library, not the seam

    const std::set<std::string> names = Listing(dir.path());
    const std::string patch = ReadWholeFile(patchPath);
    if (madePatch != nullptr) *madePatch = patch;
    if (ReadWholeFile(oldPath) != kOldFile || ReadWholeFile(newPath) != kNewFile) return "an input changed";
    const std::set<std::string> inputs = {"old.txt", "new.txt"};
    std::set<std::string> withPatch = inputs;
    withPatch.insert("fix.pch");
    if (r.written) {
        if (!expectedPatch.empty() && patch != expectedPatch) return "the written patch differs from a clean run's";
        if (names != withPatch) return "files left behind";
        return {};
    }
    if (v.replacing ? patch != kEarlierPatch : names.count("fix.pch") != 0) return "the earlier patch is not kept";
    if (names != (v.replacing ? withPatch : inputs)) return "files left behind";
    if (error == EINTR || error == kShortTransfer) return "gave up: " + r.message;
    if (!Contains(r.message, oldPath) && !Contains(r.message, newPath) && !Contains(r.message, patchPath)) {
        return "the message names no file: " + r.message;
    }
    if (!Contains(r.message, std::strerror(error))) return "the message gives no reason: " + r.message;
    return {};
}

TEST(CliFaultSweep, EveryCallFailingKeepsThePatchWholeOrAbsentAndSaysWhy) {
    const bool full = os::testing::FullSweeps();
    const Variant variants[] = {
        {"new patch", false, false},
        {"replacing a patch", true, false},
        {"new patch in pieces", false, true},
        {"replacing a patch in pieces", true, true},
    };
    std::int64_t points = 0;
    for (const Variant& v : variants) {
        std::string clean;
        ASSERT_EQ(RunAndCheck(v, {}, -1, 0, &clean), "") << v.name;
        ASSERT_FALSE(clean.empty());
        const os::testing::SweepFigures f = os::testing::SweepFaults(
            [&](std::int64_t call, int error) { return RunAndCheck(v, clean, call, error, nullptr); }, full);
        points += f.points;
        std::cout << "sarvelo-cli fault sweep (" << (full ? "full" : "quick") << "), " << v.name << ": " << f.calls
                  << " calls, " << f.points << " points, " << f.failures.size() << " failures\n";
        EXPECT_GT(f.calls, 0) << v.name;
        for (const std::string& failure : f.failures) ADD_FAILURE() << v.name << ": " << failure;
    }
    std::cout << "sarvelo-cli fault sweep: " << points << " (call, error) points in all\n";
}

}  // namespace
}  // namespace cli
