// Two and three patchers started at the same moment on the same target, with copies
// of the same patch and with different patches for it. Each round: exactly one run
// succeeds, the target holds that run's whole new version and the only backup the
// whole old one, nothing else is left in the folder, and every other run ends with the
// report that the target is already patched (by size or by checksum). The quick sweep
// (a few rounds of each) runs with the unit tests; tests/sweeps/run sets
// SARVELO_FULL_SWEEPS=1 for 200 rounds of each.
//
// SARVELO_PATCHER_UNDER_TEST names another patcher to try (to measure an older one).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/patcher/patcher_fixtures.h"
#include "tests/platform/files/fault_sweep.h"

namespace patcher {
namespace {

using namespace patcher::testing;

// Large enough that the runs' reads, writes and flushes overlap.
constexpr std::size_t kOldSize = 1u << 20;

std::string Patcher() {
    const char* other = std::getenv("SARVELO_PATCHER_UNDER_TEST");
    return other != nullptr ? other : PATCHER_BINARY;
}

struct Version {
    std::string bytes;
    std::string patch;
};

// A new version of `old`: four bytes changed at `at`, and `grow` bytes more at the end.
Version MakeVersion(const std::string& old, std::size_t at, const std::string& change, std::size_t grow) {
    PatchBuilder b(engine::StreamForm::Typed, "tool.bin", ToBytes(old));
    b.Ordinary(engine::Copy, static_cast<std::uint32_t>(at));
    b.Ordinary(engine::Replace, 4).Raw(change);
    b.Ordinary(engine::Copy, static_cast<std::uint32_t>(old.size() - at - 4));
    b.Ordinary(engine::Insert, 0).Raw(std::string(grow, '+'));
    return {old.substr(0, at) + change + old.substr(at + 4) + std::string(grow, '+'), Text(b.bytes())};
}

struct Finished {
    int exitCode = -1;
    std::string report;
};

// Starts one patcher per patch path, all let go at the same moment, and waits for all.
std::vector<Finished> RunTogether(const std::string& folder, const std::vector<std::string>& patches) {
    int gate[2];
    if (::pipe(gate) != 0) return {};
    struct Child {
        pid_t pid;
        int err;
    };
    std::vector<Child> children;
    for (const std::string& patch : patches) {
        int err[2];
        if (::pipe(err) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            ::dup2(err[1], 2);
            ::close(err[0]);
            ::close(err[1]);
            if (::chdir(folder.c_str()) != 0) ::_exit(126);
            ::unsetenv("DISPLAY");
            char go = 0;
            static_cast<void>(::read(gate[0], &go, 1));  // returns when the gate closes
            const std::string program = Patcher();
            ::execl(program.c_str(), "patcher", patch.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(err[1]);
        children.push_back({pid, err[0]});
    }
    ::close(gate[0]);
    ::close(gate[1]);
    std::vector<Finished> runs;
    for (const Child& c : children) {
        Finished run;
        char buffer[1024];
        ssize_t n;
        while ((n = ::read(c.err, buffer, sizeof buffer)) > 0) run.report.append(buffer, static_cast<std::size_t>(n));
        ::close(c.err);
        int status = 0;
        if (::waitpid(c.pid, &status, 0) == c.pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
        runs.push_back(run);
    }
    return runs;
}

class ConcurrencySweep : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::mt19937 random(7);
        old_.resize(kOldSize);
        for (char& c : old_) c = static_cast<char>(random());
        versions_ = {MakeVersion(old_, 1000, "AAAA", 0), MakeVersion(old_, 5000, "BBBB", 0),
                     MakeVersion(old_, 9000, "CCCC", 100)};
    }

    // `which[k]` is the version run k applies. "" when the round kept every rule.
    std::string Round(const std::vector<int>& which) {
        TempFolder dir;
        WriteWholeFile(dir / "tool.bin", old_);
        std::vector<std::string> patches;
        for (std::size_t k = 0; k < which.size(); ++k) {
            patches.push_back("p" + std::to_string(k) + ".pch");
            WriteWholeFile(dir / patches.back(), versions_[which[k]].patch);
        }
        const std::vector<Finished> runs = RunTogether(dir.path(), patches);
        if (runs.size() != which.size()) return "not every run started";
        int winner = -1;
        for (std::size_t k = 0; k < runs.size(); ++k) {
            if (runs[k].exitCode != 0) continue;
            if (winner >= 0) return "two runs succeeded";
            winner = static_cast<int>(k);
        }
        if (winner < 0) return "no run succeeded: " + runs[0].report;
        if (runs[winner].report != "Patch complete. Previous version of the file is renamed to tool.bin.000\n") {
            return "the winner's report: " + runs[winner].report;
        }
        const std::string now = ReadWholeFile(dir / "tool.bin");
        if (now != versions_[which[winner]].bytes) return "the target is not the winner's whole new version";
        if (ReadWholeFile(dir / "tool.bin.000") != old_) return "the backup is not the whole old version";
        std::set<std::string> expected(patches.begin(), patches.end());
        expected.insert({"tool.bin", "tool.bin.000"});
        if (Listing(dir.path()) != expected) return "files left behind or missing";
        const std::string bySize = "Size of the target file tool.bin(" + std::to_string(now.size()) +
                                   ") not match to size of needed file (" + std::to_string(old_.size()) + ").\n";
        const std::string byChecksum =
            "Checksum not match - either target file tool.bin is already patched or is not a destination file.\n";
        for (std::size_t k = 0; k < runs.size(); ++k) {
            if (static_cast<int>(k) == winner) continue;
            const bool sizeDiffers = now.size() != old_.size();
            if (runs[k].exitCode != 1 || runs[k].report != (sizeDiffers ? bySize : byChecksum)) {
                return "a loser's report: " + runs[k].report;
            }
            ++losers_[sizeDiffers ? "size" : "checksum"];
        }
        return {};
    }

    static inline std::string old_;
    static inline std::vector<Version> versions_;
    std::map<std::string, int> losers_;
};

TEST_F(ConcurrencySweep, OneRunWinsAndTheOthersFindItsWorkDone) {
    const int rounds = os::testing::FullSweeps() ? 200 : 3;
    const struct {
        const char* name;
        std::vector<int> which;
    } setups[] = {
        {"two copies of one patch", {0, 0}},
        {"three copies of one patch", {1, 1, 1}},
        {"two different patches", {0, 1}},
        {"three different patches", {0, 1, 2}},
    };
    for (const auto& setup : setups) {
        losers_.clear();
        int failures = 0;
        for (int round = 0; round < rounds; ++round) {
            const std::string broken = Round(setup.which);
            if (broken.empty()) continue;
            ++failures;
            ADD_FAILURE() << setup.name << ", round " << round << ": " << broken;
        }
        std::cout << "patcher concurrency sweep, " << setup.name << ": " << rounds << " rounds, " << failures
                  << " failures; the others were told: " << losers_["checksum"] << " by checksum, "
                  << losers_["size"] << " by size\n";
    }
}

}  // namespace
}  // namespace patcher
