// The difference search and the choice between its two passes, on small files whose
// command streams can be read as listings.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/engine/creation/EngineRun.h"
#include "tests/engine/creation/StreamListing.h"
#include "engine/creation/LiteralWrite.h"
#include "engine/format/PatchFormat.h"
#include "engine/format/PatchHeader.h"

namespace engine {
namespace {

using testing::Bytes;
using testing::Cat;
using testing::ListStream;
using testing::Range;
using testing::RunMake;
using testing::RunPass;
using testing::Slice;


const Bytes kOld = Range(300, 0, 199, 1);  // old files below use bytes 0-199 ...
const Bytes kFresh = Range(40, 200, 255, 2);  // ... and new content 200-255

TEST(DifferenceSearch, ListingsOfTheTypicalEdits) {
    struct Case {
        const char* what;
        Bytes old, neu;
        const char* typed;
        const char* alternating;  // empty: pass 2 does not run
        StreamForm chosen;
    };
    const Case cases[] = {
        {"identical prefix, then new bytes appended", kOld, Cat({kOld, Slice(kFresh, 0, 7)}), "C300 T7", "",
         StreamForm::Typed},
        {"5 bytes inserted after offset 100", kOld, Cat({Slice(kOld, 0, 100), Slice(kFresh, 0, 5), Slice(kOld, 100, 300)}),
         "C100 I5 C200", "", StreamForm::Typed},
        // Equal sizes: both passes give the same commands in images of equal size, and
        // the alternating one is kept.
        {"3 bytes changed at offset 100", kOld, Cat({Slice(kOld, 0, 100), Slice(kFresh, 0, 3), Slice(kOld, 103, 300)}),
         "C100 R3 C197", "C100 R3 C197", StreamForm::Alternating},
        {"5 bytes deleted after offset 100", kOld, Cat({Slice(kOld, 0, 100), Slice(kOld, 105, 300)}), "C100 S5 C195",
         "", StreamForm::Typed},
        {"truncated after 100 bytes", kOld, Slice(kOld, 0, 100), "C100 T0", "", StreamForm::Typed},
        {"old file empty", {}, Slice(kFresh, 0, 40), "T40", "", StreamForm::Typed},
        {"new file empty", kOld, {}, "T0", "", StreamForm::Typed},
        {"both empty", {}, {}, "", "", StreamForm::Alternating},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PassResult typed;
        EXPECT_EQ(ListStream(RunPass(c.old, c.neu, StreamForm::Typed, false, FastScanKernels(), &typed)), c.typed);
        const bool secondRuns = c.old.size() == c.neu.size() || !typed.usedOneWayCommand;
        EXPECT_EQ(secondRuns, *c.alternating != 0 || (c.old.empty() && c.neu.empty()));
        if (*c.alternating != 0) {
            EXPECT_EQ(ListStream(RunPass(c.old, c.neu, StreamForm::Alternating)), c.alternating);
        }
        EXPECT_EQ(RunMake(c.old, c.neu).form, c.chosen);
    }
}

TEST(DifferenceSearch, HeaderNamesTheTargetAndTheOldFile) {
    const Bytes old = {'a', 'b', 'c'};
    const Bytes image = testing::ImageBytes(RunMake(old, {'a', 'b', 'c', 'd'}));
    PatchHeader header;
    ASSERT_EQ(ReadPatchHeader(image.data(), image.size(), header), HeaderError::None);
    EXPECT_EQ(header.targetName, "new.bin");  // the path after its last '/'
    EXPECT_EQ(header.oldSize, 3u);
    EXPECT_EQ(header.oldChecksum, 0x2ABu);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 9), (Bytes{'P', 'a', 't', 'c', 'h', '1', '.', '0', 13}));

    // Empty old file: size 0 and checksum 0, then a tail command and the whole new file.
    const Bytes fresh = Slice(kFresh, 0, 6);
    const Bytes empty = testing::ImageBytes(RunMake({}, fresh));
    const std::size_t s = testing::StreamStart(empty);
    EXPECT_EQ(Bytes(empty.begin() + static_cast<std::ptrdiff_t>(s) - 8, empty.end()),
              Cat({Bytes(8, 0), Bytes{0x40}, fresh}));
}

TEST(DifferenceSearch, TargetNameNeverLeavesTheFolder) {
    EXPECT_EQ(TargetName("/home/u/new.bin"), "new.bin");
    EXPECT_EQ(TargetName("new.bin"), "new.bin");
    EXPECT_EQ(TargetName("dir\\name"), "dir\\name");  // a backslash is an ordinary character here
    EXPECT_EQ(TargetName("dir/"), "");
    EXPECT_EQ(TargetName("dir/."), "");
    EXPECT_EQ(TargetName(".."), "");
    EXPECT_EQ(TargetName("..."), "...");
    EXPECT_EQ(TargetName(std::string_view("a/b\0c", 5)), "b");
}

TEST(DifferenceSearch, UnrelatedDataGivesShortCopiesBetweenLiterals) {
    // Random data shares single bytes everywhere: the side scans pick them up, so the
    // typed stream is a series of Insert or Skip commands, each followed by a Copy of
    // one or two bytes (rarely three), rather than one long Insert.
    const Bytes old = Range(6000, 0, 255, 5);
    const Bytes neu = Range(6000, 0, 255, 6);
    const std::string listing = ListStream(RunPass(old, neu, StreamForm::Typed));
    const std::regex pair("([IS][0-9]+ C[1-3] )+.*");
    EXPECT_TRUE(std::regex_match(listing, pair)) << listing.substr(0, 200);
    EXPECT_GT(std::count(listing.begin(), listing.end(), 'C'), 20) << listing.substr(0, 200);
}

TEST(DifferenceSearch, GivesUpWhenNothingIsSharedNearby) {
    // Nothing shared within reach of the start: the whole new file becomes a tail
    // command and its bytes, even though both files end with the same 2000 bytes.
    const Bytes shared = Range(2000, 0, 255, 7);
    const Bytes old = Cat({Range(10000, 0, 127, 8), shared});
    const Bytes neu = Cat({Range(10000, 128, 255, 9), shared});
    const Bytes typed = RunPass(old, neu, StreamForm::Typed);
    EXPECT_EQ(ListStream(typed), "T12000");
    EXPECT_EQ(typed[testing::StreamStart(typed)], 0x40);

    // In the alternating form the abandoned block was the stream's first command, and
    // the tail is then written as a later command.
    const Bytes alternating = RunPass(old, neu, StreamForm::Alternating);
    EXPECT_EQ(ListStream(alternating), "T12000");
    EXPECT_EQ(alternating[testing::StreamStart(alternating)], 0x00);
    EXPECT_EQ(RunMake(old, neu).form, StreamForm::Alternating);

    // A short rest stays one Insert block: its command costs no more than a tail's.
    const Bytes small = RunPass(Range(20, 0, 127, 10), Range(20, 128, 255, 11), StreamForm::Typed);
    EXPECT_EQ(ListStream(small), "I20");
    const Bytes smallAlternating = RunPass(Range(20, 0, 127, 10), Range(20, 128, 255, 11), StreamForm::Alternating);
    EXPECT_EQ(ListStream(smallAlternating), "R20");  // an Insert as first command reads as Replace
}

TEST(DifferenceSearch, LaterAttemptsWidenTheSideScansAfterAOneByteCandidate) {
    // The files share their first byte only; the diagonal accepts it and narrows the
    // side scans to 2047, then the one-byte candidate is dropped. The next attempt
    // scans the sides 4095 wide again and finds old[0..20) at new offset 3000.
    const Bytes old = Cat({Bytes{0}, Range(5000, 1, 100, 12)});
    const Bytes neu = Cat({Bytes{0}, Range(2999, 150, 250, 13), Slice(old, 0, 20), Range(2000, 150, 250, 14)});
    EXPECT_EQ(ListStream(RunPass(old, neu, StreamForm::Typed)), "I3000 C20 T2000");
}

// Records what the engine reports and cancels after a number of attempts.
class RecordingSink final : public ProgressSink {
public:
    explicit RecordingSink(int cancelAfter = -1) : cancelAfter_(cancelAfter) {}
    void BeginPhase(Phase phase) override {
        phases.push_back(phase);
        calls.push_back({0, kPhaseMark});
    }
    void ShowProgress(std::uint64_t total, std::uint64_t current) override {
        calls.push_back({total, current});
    }
    static constexpr std::uint64_t kPhaseMark = ~std::uint64_t{0};  // a call that stands for BeginPhase
    std::vector<Phase> phases;
    void Pump() override {}
    bool Cancelled() override {
        const int query = queries++;
        return cancelAfter_ >= 0 && query >= cancelAfter_;
    }

    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;
    int queries = 0;

private:
    int cancelAfter_;
};

TEST(DifferenceSearch, ProgressRisesWithinEachPassAndEndsAtTheWhole) {
    const Bytes old = Range(50000, 0, 255, 15);
    Bytes neu = old;
    for (std::size_t k = 1000; k < neu.size(); k += 5000) neu[k] ^= 0x55;  // equal sizes: two passes
    RecordingSink sink;
    MakePatchImage({old.data(), old.size(), neu.data(), neu.size()}, "n", false, nullptr, sink);
    // The old file's checksum first (its bytes counted), then each pass (old positions).
    EXPECT_EQ(sink.phases, (std::vector<Phase>{Phase::Checksum, Phase::FirstPass, Phase::SecondPass}));
    int passEnds = 0;
    std::size_t phase = 0;
    std::uint64_t last = 0;
    for (const auto& [total, current] : sink.calls) {
        if (current == RecordingSink::kPhaseMark) {
            ++phase;
            last = 0;
            continue;
        }
        if (total == 1 && current == 1) {
            ++passEnds;
            last = 0;
            continue;
        }
        EXPECT_EQ(total, phase == 1 ? old.size() : old.size() - 1);
        EXPECT_LE(current, total);
        EXPECT_GE(current, last);
        last = current;
    }
    EXPECT_EQ(passEnds, 2);
    EXPECT_EQ(ProgressPercent(0, 0), 0u);  // an old file of one byte
    EXPECT_EQ(ProgressPercent(0xFFFFFFFEu, 0xFFFFFFFDu), 99u);
}

TEST(DifferenceSearch, CancelStopsAtTheNextAttempt) {
    const Bytes old = Range(50000, 0, 255, 16);
    Bytes neu = old;
    for (std::size_t k = 1000; k < neu.size(); k += 5000) neu[k] ^= 0x55;
    for (int after : {0, 3}) {
        RecordingSink sink(after);
        const PatchImage made = MakePatchImage({old.data(), old.size(), neu.data(), neu.size()}, "n", false, nullptr, sink);
        EXPECT_TRUE(made.cancelled);
        EXPECT_EQ(sink.queries, after + 1);  // no further attempt, and no second pass
        for (const auto& call : sink.calls) EXPECT_FALSE(call.first == 1 && call.second == 1);  // no final 100%
    }
}

TEST(DifferenceSearch, ACancelWhileALongTailIsWrittenStopsThePass) {
    // Nothing shared: the search soon gives up and writes the new file as the tail,
    // several pieces long, with the progress moving on to the pass's end meanwhile.
    const Bytes old = Range(1 << 16, 0, 15, 21);
    const Bytes neu = Range(9 << 20, 128, 255, 22);
    RecordingSink whole;
    const PatchImage done = MakePatchImage({old.data(), old.size(), neu.data(), neu.size()}, "n", false, nullptr, whole);
    ASSERT_FALSE(done.cancelled);
    const std::uint64_t total = old.size() - 1;
    std::size_t moves = 0;
    for (const auto& [t, current] : whole.calls) moves += t == total && current > total / 2 && current < total;
    EXPECT_GE(moves, 1u) << "the tail's pieces move the progress";
    RecordingSink stopped(whole.queries - 1);  // the last question comes between two pieces of the tail
    const PatchImage made = MakePatchImage({old.data(), old.size(), neu.data(), neu.size()}, "n", false, nullptr, stopped);
    EXPECT_TRUE(made.cancelled);
    EXPECT_GE(made.image->Size(), kLiteralPiece) << "the stop came while the tail was written";
    EXPECT_LT(made.image->Size(), done.image->Size()) << "the rest of the tail was not written";
}

}  // namespace
}  // namespace engine
