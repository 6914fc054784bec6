// Progress and the cancel query of the compact maker while it works over one long
// stretch: a segment grown over millions of bytes that differ here and there, its
// differences written, the gap between two pieces of one diagonal weighed, and the
// digests of both files. Each of them shows the last progress again and asks for a
// cancel every few MiB of work (WorkPacer), and a cancel there ends the run.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/compact/CompactPatch.h"
#include "engine/compact/WorkPacer.h"
#include "tests/engine/compact/CompactRun.h"

namespace engine::compact {
namespace {

using testing::Bytes;

// Every report the maker gives, with the pass it belongs to (each pass ends with
// (1, 1)) and how many cancel queries came before it; it cancels at query `cancelAt`.
class Recorder final : public ProgressSink {
public:
    struct Report {
        int pass;
        std::uint64_t current;
        int queries;
    };

    explicit Recorder(int cancelAt = INT_MAX) : cancelAt_(cancelAt) {}
    void ShowProgress(std::uint64_t total, std::uint64_t current) override {
        if (total == 1 && current == 1) {
            ++pass_;
        } else {
            reports.push_back({pass_, current, queries});
        }
    }
    void Pump() override {}
    bool Cancelled() override { return ++queries >= cancelAt_; }

    std::vector<Report> reports;
    int queries = 0;

private:
    int cancelAt_;
    int pass_ = 0;
};

constexpr int kDigests = 0;
constexpr int kSearch = 2;

// The most reports in a row, in `pass`, that show the same value: work that goes on
// while the position stands still.
int LongestStill(const Recorder& r, int pass, int& firstQuery) {
    int best = 0;
    int run = 0;
    for (std::size_t k = 0; k < r.reports.size(); ++k) {
        if (r.reports[k].pass != pass) continue;
        run = k > 0 && r.reports[k - 1].pass == pass && r.reports[k - 1].current == r.reports[k].current ? run + 1 : 1;
        if (run > best) {
            best = run;
            firstQuery = r.reports[k - static_cast<std::size_t>(run) + 1].queries;
        }
    }
    return best;
}

TEST(CompactCancel, LongStretchesAskForACancelAsTheyGo) {
    constexpr std::size_t kMiB = WorkPacer::kStep;
    const Bytes old = testing::Range(8 * kMiB, 0, 255, 7);
    // 5 MiB in which every fourth byte changed: no 6 equal bytes for an anchor, one
    // segment grown backwards over all of it from the anchor after it, and its
    // differences written.
    Bytes shifted = old;
    for (std::size_t k = 2 * kMiB; k < 7 * kMiB; k += 4) shifted[k] = static_cast<std::uint8_t>(shifted[k] + 1);
    // 5 MiB of new bytes between two pieces of one diagonal: the gap is weighed as
    // differences against literal bytes.
    Bytes replaced = old;
    const Bytes fresh = testing::Range(5 * kMiB, 0, 255, 99);
    std::copy(fresh.begin(), fresh.end(), replaced.begin() + 2 * kMiB);
    struct Case {
        const char* what;
        const Bytes& neu;
        int still;  // reports at one place at least: one for each step of the pacer
    } cases[] = {
        {"5 MiB of changed bytes", shifted, 8},
        {"5 MiB of new bytes", replaced, 4},
    };
    for (const Case& c : cases) {
        const FilePair files{old.data(), old.size(), c.neu.data(), c.neu.size()};
        Recorder whole;
        const CompactPatch made = MakeCompactPatch(files, "new.bin", whole);
        ASSERT_FALSE(made.cancelled) << c.what;
        ASSERT_EQ(testing::ApplyCompact(made.bytes, old), c.neu) << c.what;
        int firstQuery = 0;
        EXPECT_GE(LongestStill(whole, kSearch, firstQuery), c.still) << c.what;
        // A cancel asked for at the second query of that work ends the run.
        Recorder stopped(firstQuery + 2);
        const CompactPatch cancelled = MakeCompactPatch(files, "new.bin", stopped);
        EXPECT_TRUE(cancelled.cancelled) << c.what;
        EXPECT_TRUE(cancelled.bytes.empty()) << c.what;
        EXPECT_EQ(stopped.queries, firstQuery + 2) << c.what << ": the run went on asking after the cancel";
    }

    // The digests come first, in pieces, with progress between them.
    const FilePair files{old.data(), old.size(), shifted.data(), shifted.size()};
    Recorder digests(3);
    EXPECT_TRUE(MakeCompactPatch(files, "new.bin", digests).cancelled);
    ASSERT_EQ(digests.reports.size(), 3u);
    for (const Recorder::Report& r : digests.reports) EXPECT_EQ(r.pass, kDigests);
    EXPECT_GT(digests.reports[2].current, 0u);
    EXPECT_LT(digests.reports[2].current, old.size() + shifted.size());
}

}  // namespace
}  // namespace engine::compact
