// The commands' range coder: every kind of value comes back as it went in, from 0 to
// 2^64 - 1 and through the repeats of recent values, the zero bytes at the stream's
// end are left out, and a stream that is cut or has another byte at its end is not
// taken as finished.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/format/CommandCoder.h"

namespace engine {
namespace {

struct Step {
    std::uint64_t run;
    CommandSegment segment;
};

std::vector<Step> Steps() {
    constexpr std::uint64_t kMax = ~std::uint64_t{0};
    std::vector<Step> steps = {
        {0, {1, false, 0, false}},
        {kMax, {kMax, true, kMax, true}},
        {kMax - 1, {std::uint64_t{1} << 63, false, std::uint64_t{1} << 32, false}},
        // Two blocks trading places, then the old file going on: lengths and moves
        // that repeat recent values.
        {0, {700, false, 300, false}},
        {0, {300, false, 1000, true}},
        {0, {5000, false, 700, false}},
        // An in-place edit: a move as long as its literal run.
        {17, {9000, true, 17, false}},
    };
    std::mt19937_64 random(7);
    for (int k = 0; k < 2000; ++k) {
        const unsigned width = static_cast<unsigned>(random() % 64);
        const std::uint64_t value = random() >> (63 - width);
        steps.push_back({value >> 3, {value | 1, (value & 2) != 0, value >> 1, (value & 4) != 0}});
    }
    return steps;
}

std::vector<std::uint8_t> Encode(const std::vector<Step>& steps) {
    std::vector<std::uint8_t> out;
    CommandEncoder encoder(out);
    for (const Step& s : steps) {
        encoder.Run(s.run);
        encoder.Segment(s.segment);
    }
    encoder.Finish();
    return out;
}

TEST(CommandCoder, EveryValueComesBackAndTheStreamEndsWhereItWasEnded) {
    const std::vector<Step> steps = Steps();
    const std::vector<std::uint8_t> bytes = Encode(steps);
    CommandDecoder decoder(bytes.data(), bytes.size());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        std::uint64_t run = 0;
        CommandSegment s;
        ASSERT_TRUE(decoder.Run(run)) << k;
        ASSERT_TRUE(decoder.Segment(s)) << k;
        const CommandSegment& e = steps[k].segment;
        ASSERT_EQ(run, steps[k].run) << k;
        ASSERT_EQ(s.length, e.length) << k;
        ASSERT_EQ(s.differences, e.differences) << k;
        ASSERT_EQ(s.moveMagnitude, e.moveMagnitude) << k;
        ASSERT_EQ(s.backwards, e.backwards && e.moveMagnitude != 0) << k;
    }
    EXPECT_TRUE(decoder.Finished());
}

TEST(CommandCoder, ACutStreamOrOneWithAByteMoreIsNotFinished) {
    const std::vector<Step> steps = Steps();
    const std::vector<std::uint8_t> bytes = Encode(steps);
    const auto decodesAll = [&steps](const std::vector<std::uint8_t>& b) {
        CommandDecoder decoder(b.data(), b.size());
        for (std::size_t k = 0; k < steps.size(); ++k) {
            std::uint64_t run = 0;
            CommandSegment s;
            if (!decoder.Run(run) || !decoder.Segment(s)) return false;
        }
        return decoder.Finished();
    };
    ASSERT_TRUE(decodesAll(bytes));
    ASSERT_NE(bytes.back(), 0);
    // A zero byte more is one of those the encoder left out: the same stream.
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_TRUE(decodesAll(longer));
    longer.back() = 0x55;
    EXPECT_FALSE(decodesAll(longer));
    for (std::size_t cut = 1; cut <= 4; ++cut) {
        EXPECT_FALSE(decodesAll(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut))))
            << cut;
    }
    EXPECT_FALSE(decodesAll({}));
}

}  // namespace
}  // namespace engine
