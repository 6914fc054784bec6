// The gauge sink: whatever order the engine's positions come in, the gauge shows the
// percentage of the last one, also where the sink skips its own arithmetic.
#include <gtest/gtest.h>

#include <vector>

#include "maker/GaugeProgress.h"
#include "tests/maker/MakerFixture.h"
#include "ui/controls/XGauge.h"

namespace maker::test {
namespace {

using GaugeProgressTest = MakerTest;

TEST_F(GaugeProgressTest, ShowsThePercentageOfEveryPosition) {
    GaugeProgress progress(form_);
    auto expectShown = [&](std::uint64_t total, std::uint64_t current) {
        progress.ShowProgress(total, current);
        ASSERT_EQ(form_->Gauge->Position, static_cast<std::int32_t>(engine::ProgressPercent(total, current)))
            << current << " of " << total;
    };
    // Small totals, where a percentage covers one position or none: every position
    // forward, then backward, then the end of the pass.
    for (std::uint64_t total : {0u, 1u, 2u, 3u, 7u, 99u, 100u, 101u, 199u, 250u, 1001u}) {
        for (std::uint64_t c = 0; c <= total + 1; ++c) expectShown(total, c);
        for (std::uint64_t c = total + 1; c-- > 0;) expectShown(total, c);
        expectShown(1, 1);
    }
    // Large totals: the positions on both sides of every percentage's start, and jumps
    // back into a percentage shown earlier.
    for (std::uint64_t total : {std::uint64_t{199'999'999}, std::uint64_t{0xFFFFFFFE}, std::uint64_t{1} << 40}) {
        for (std::uint64_t p = 0; p <= 100; ++p) {
            const std::uint64_t start = p * total / 100;
            for (std::uint64_t c : {start == 0 ? 0 : start - 1, start, start + 1}) expectShown(total, c);
        }
        expectShown(total, total / 2);
        expectShown(total, total / 3);
        expectShown(total, total - 1);
        expectShown(total, total);
    }
    // A second pass starts from 0 after the first one's end.
    expectShown(1, 1);
    expectShown(1000, 0);
    expectShown(1000, 999);
}

}  // namespace
}  // namespace maker::test
