// sarvelo's create operation on the real form, with each call of the system call seam
// failing in turn: the output's name holds the whole new patch or what it held
// before, no temporary file is left, the program only ends after a written patch, and
// a failure's message names the file and the reason. The quick sweep (EIO and ENOSPC)
// runs with the unit tests; tests/sweeps/run sets SARVELO_FULL_SWEEPS=1 for every error.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "platform/dialogs/MessageBox.h"
#include "tests/maker/MakerFixture.h"
#include "tests/platform/files/fault_sweep.h"

namespace maker::test {
namespace {

using os::testing::Faults;
using os::testing::kShortTransfer;
using os::testing::ReadWholeFile;

const std::string kEarlierPatch = "an earlier patch";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A fresh form for each run of the sweep.
class CreateRun : public MakerTest {
public:
    void TestBody() override {}

    // One create under the fault; "" when every rule held. `made` receives the patch.
    std::string RunAndCheck(bool replacing, const std::string& expected, std::int64_t call, int error,
                            std::string* made) {
        std::string old(3000, '\0');
        for (std::size_t k = 0; k < old.size(); ++k) old[k] = static_cast<char>(k * 7919 % 251);
        std::string now = old;
        now.replace(1000, 10, "0123456789");
        now.insert(2000, "inserted bytes");
        const std::string oldPath = File("app.bin", old);
        const std::string newPath = File("app.new", now);
        Name(oldPath, newPath);
        const std::string patch = folder_ / "app.pch";
        if (replacing) {
            File("app.pch", kEarlierPatch);
            script_.AnswerMessageBox(os::IDYES);  // overwrite
        }
        script_.AnswerMessageBox(os::IDOK);       // the report of a failure

        os::testing::ArmFault(call, error);
        PressCreate();
        Faults().failCall = -1;  // the checks below read through the standard library, not the seam

        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder_.path())) names.insert(e.path().filename());
        const std::string written = ReadWholeFile(patch);
        if (made != nullptr) *made = written;
        if (ReadWholeFile(oldPath) != old || ReadWholeFile(newPath) != now) return "an input changed";
        const bool done = QuitRequested();
        const auto& boxes = script_.MessageBoxes();
        if (done) {
            if (boxes.size() != (replacing ? 1u : 0u)) return "a written patch with a message: " + boxes.back().text;
            if (!expected.empty() && written != expected) return "the written patch differs from a clean run's";
            if (names != std::set<std::string>{"app.bin", "app.new", "app.pch"}) return "files left behind";
            return {};
        }
        if (replacing ? written != kEarlierPatch : names.count("app.pch") != 0) return "the earlier patch is not kept";
        std::set<std::string> kept = {"app.bin", "app.new"};
        if (replacing) kept.insert("app.pch");
        if (names != kept) return "files left behind";
        // The overwrite question comes after the inputs are read, so a failure can come before it.
        if (boxes.empty() || Contains(boxes.back().text, "Overwrite?")) return "a failure without its message";
        const std::string& text = boxes.back().text;
        if (error == EINTR || error == kShortTransfer) return "gave up: " + text;
        if (!Contains(text, oldPath) && !Contains(text, newPath) && !Contains(text, patch)) {
            return "the message names no file: " + text;
        }
        if (!Contains(text, std::strerror(error))) return "the message gives no reason: " + text;
        return {};
    }
};

// The fixture resets the recorded calls when it goes; the sweep needs them afterwards.
std::string OneRun(bool replacing, const std::string& expected, std::int64_t call, int error,
                   std::string* made = nullptr) {
    std::string broken;
    std::vector<os::testing::Call> calls;
    {
        CreateRun run;
        broken = run.RunAndCheck(replacing, expected, call, error, made);
        calls = Faults().calls;
    }
    Faults().calls = calls;
    return broken;
}

TEST(MakerFaultSweep, EveryCallFailingKeepsTheOutputWholeOrAsItWasAndSaysWhy) {
    const bool full = os::testing::FullSweeps();
    std::int64_t points = 0;
    for (const bool replacing : {false, true}) {
        const char* name = replacing ? "replacing a patch" : "new patch";
        std::string clean;
        ASSERT_EQ(OneRun(replacing, {}, -1, 0, &clean), "") << name;
        ASSERT_FALSE(clean.empty());
        const os::testing::SweepFigures f = os::testing::SweepFaults(
            [&](std::int64_t call, int error) { return OneRun(replacing, clean, call, error); }, full);
        points += f.points;
        std::cout << "sarvelo create fault sweep (" << (full ? "full" : "quick") << "), " << name << ": " << f.calls
                  << " calls, " << f.points << " points, " << f.failures.size() << " failures\n";
        EXPECT_GT(f.calls, 0) << name;
        for (const std::string& failure : f.failures) ADD_FAILURE() << name << ": " << failure;
    }
    std::cout << "sarvelo create fault sweep: " << points << " (call, error) points in all\n";
}

}  // namespace
}  // namespace maker::test
