// The gauge sink: whatever order the engine's positions come in, the gauge shows the
// highest percentage of its stage so far (it never goes back within a stage), also
// where the sink skips its own arithmetic; each stage starts at 0 under its own name.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "maker/GaugeProgress.h"
#include "tests/maker/MakerFixture.h"
#include "ui/controls/XGaugePercents.h"

namespace maker::test {
namespace {

using GaugeProgressTest = MakerTest;

TEST_F(GaugeProgressTest, ShowsThePercentageOfEveryPosition) {
    GaugeProgress progress(form_);
    std::int32_t highest = 0;  // in percent: the bar
    std::int32_t finest = 0;   // in thousandths: the text
    auto expectShown = [&](std::uint64_t total, std::uint64_t current) {
        progress.ShowProgress(total, current);
        highest = std::max(highest, static_cast<std::int32_t>(engine::ProgressPercent(total, current)));
        finest = std::max(finest, ProgressPermille(total, current));
        ASSERT_EQ(form_->Gauge->Position, highest) << current << " of " << total;
        ASSERT_EQ(form_->Gauge->Text, StageText(Stage::FirstPass, finest)) << current << " of " << total;
    };
    auto newStage = [&] {
        progress.BeginPhase(engine::Phase::FirstPass);
        highest = 0;
        finest = 0;
    };
    // Small totals, where a percentage covers one position or none: every position
    // forward, then backward, then the end of the pass.
    for (std::uint64_t total : {0u, 1u, 2u, 3u, 7u, 99u, 100u, 101u, 199u, 250u, 1001u}) {
        newStage();
        for (std::uint64_t c = 0; c <= total + 1; ++c) expectShown(total, c);
        newStage();
        for (std::uint64_t c = total + 1; c-- > 0;) expectShown(total, c);
        expectShown(1, 1);
    }
    // Large totals: the positions on both sides of every thousandth's start, and jumps
    // back into a share shown earlier.
    for (std::uint64_t total : {std::uint64_t{199'999'999}, std::uint64_t{0xFFFFFFFE}, std::uint64_t{1} << 40}) {
        newStage();
        for (std::uint64_t p = 0; p <= 1000; ++p) {
            const std::uint64_t start = p * total / 1000;
            for (std::uint64_t c : {start == 0 ? 0 : start - 1, start, start + 1}) expectShown(total, c);
        }
        newStage();
        expectShown(total, total / 2);
        expectShown(total, total / 3);
        expectShown(total, total - 1);
        expectShown(total, total);
    }
    // The second pass starts from 0 under its own name after the first one's end.
    expectShown(1, 1);
    progress.BeginPhase(engine::Phase::SecondPass);
    EXPECT_EQ(form_->Gauge->Position, 0);
    EXPECT_EQ(form_->Gauge->Text, "Pass 2: 0.0%");
    progress.ShowProgress(1000, 999);
    EXPECT_EQ(form_->Gauge->Text, "Pass 2: 99.9%");
    EXPECT_EQ(form_->Gauge->Position, 99);
    progress.ShowProgress(1, 1);
    EXPECT_EQ(form_->Gauge->Text, "Pass 2: 100.0%");
}

}  // namespace
}  // namespace maker::test
