// Damaged patches of both formats given to the patcher's whole run: every single-bit
// flip and every truncation of the header and the start of the command stream, and
// random damage of a few bytes elsewhere. Each is refused with the target and its
// folder untouched, or applied with the old version kept as the backup; never a crash,
// a hang or a read out of bounds (the sanitizer build runs this too). The quick sweep
// damages the small patches of the other tests (the compact one whole); tests/sweeps/run
// sets SARVELO_FULL_SWEEPS=1 for made patches of 20000 bytes: the first 256 bytes of
// the first format's streams, every byte of two compact patches, and random damage.
//
// The first format keeps no checksum of the new file, so damage inside literal bytes
// is applied as it is; these runs only ask that it stays within the rules above. A
// compact patch records digests of itself and of the new file: every flipped bit and
// every cut of it, anywhere, must be refused before the rename.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <set>
#include <string>

#include "engine/format/PatchHeader.h"
#include "engine/creation/PatchImage.h"
#include "patcher/PatcherRun.h"
#include "tests/engine/compact/CompactRun.h"
#include "tests/patcher/patcher_fixtures.h"
#include "tests/platform/files/fault_sweep.h"

namespace patcher {
namespace {

using namespace patcher::testing;

struct Tally {
    std::int64_t refused = 0;
    std::int64_t applied = 0;
    std::vector<std::string> failures;
};

// One run over a damaged patch; its result goes into `tally`.
void ApplyDamaged(const std::string& patch, const std::string& old, const std::string& what, Tally& tally) {
    TempFolder dir;
    WriteWholeFile(dir / "tool.bin", old);
    WriteWholeFile(dir / "fix.pch", patch);
    const Outcome o = RunPatcher("patcher " + (dir / "fix.pch"));
    const std::set<std::string> names = Listing(dir.path());
    std::string broken;
    if (o.message == Message::Complete) {
        ++tally.applied;
        if (ReadWholeFile(dir / "tool.bin.000") != old) broken = "applied without keeping the old version";
        if (names != std::set<std::string>{"fix.pch", "tool.bin", "tool.bin.000"}) broken = "files left behind";
    } else {
        ++tally.refused;
        if (ReadWholeFile(dir / "tool.bin") != old) broken = "refused but the target changed";
        if (names != std::set<std::string>{"fix.pch", "tool.bin"}) broken = "refused but the folder changed";
        if (o.ExitCode() == 0) broken = "refused with exit status 0";
    }
    if (!broken.empty()) tally.failures.push_back(what + ": " + broken + " (" + o.text + ")");
}

// Every bit flip and every truncation of the first `span` bytes.
void FlipsAndTruncations(const std::string& patch, const std::string& old, std::size_t span, Tally& tally) {
    span = std::min(span, patch.size());
    for (std::size_t at = 0; at < span; ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = patch;
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
            ApplyDamaged(damaged, old, "bit " + std::to_string(bit) + " of byte " + std::to_string(at), tally);
        }
        ApplyDamaged(patch.substr(0, at), old, "cut to " + std::to_string(at) + " bytes", tally);
    }
}

// `count` runs with 1 to 8 random bytes overwritten past the first `from` bytes.
void RandomDamage(const std::string& patch, const std::string& old, std::size_t from, int count, Tally& tally) {
    std::mt19937 rng(12345);
    for (int run = 0; run < count && from < patch.size(); ++run) {
        std::string damaged = patch;
        // (A byte written over with its own value is no damage: such a run is made anew.)
        while (damaged == patch) {
            const int bytes = 1 + static_cast<int>(rng() % 8);
            for (int k = 0; k < bytes; ++k) {
                damaged[from + rng() % (patch.size() - from)] = static_cast<char>(rng());
            }
        }
        ApplyDamaged(damaged, old, "random damage " + std::to_string(run), tally);
    }
}

std::size_t StreamStart(const std::string& patch) {
    engine::PatchHeader header;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(patch.data());
    EXPECT_EQ(engine::ReadPatchHeader(bytes, patch.size(), header), engine::HeaderError::None);
    return header.streamStart;
}

// A patch made the way both makers make it.
std::string MadePatch(const std::string& old, const std::string& now, engine::StreamForm expected) {
    const engine::FilePair files{reinterpret_cast<const std::uint8_t*>(old.data()), old.size(),
                                 reinterpret_cast<const std::uint8_t*>(now.data()), now.size()};
    engine::NullProgressSink progress;
    const engine::PatchImage made = engine::MakePatchImage(files, "tool.bin", false, nullptr, progress);
    EXPECT_EQ(made.form, expected);
    return std::string(reinterpret_cast<const char*>(made.image->Memory()), made.image->Size());
}

void Report(const char* name, const Tally& tally) {
    std::cout << "patcher damage sweep, " << name << ": " << tally.refused + tally.applied << " damaged patches, "
              << tally.refused << " refused, " << tally.applied << " applied, " << tally.failures.size()
              << " failures\n";
    for (const std::string& failure : tally.failures) ADD_FAILURE() << name << ": " << failure;
}

TEST(PatcherDamageSweep, SmallPatchesOfBothFormsAreRefusedUntouchedOrApplied) {
    for (const bool alternating : {false, true}) {
        const std::string patch = alternating ? AlternatingPatch("tool.bin") : TypedPatch("tool.bin");
        Tally tally;
        FlipsAndTruncations(patch, kOld, StreamStart(patch) + 64, tally);
        Report(alternating ? "small alternating patch" : "small typed patch", tally);
        EXPECT_GT(tally.refused, 0);
    }
}

// A compact patch of kOld to kNew, and one of a larger pair with every kind of content
// (moved blocks, changed bytes here and there, literal bytes).
std::string SmallCompactPatch() {
    return Text(engine::compact::testing::MakeCompact(ToBytes(kOld), ToBytes(kNew), "tool.bin"));
}

TEST(PatcherDamageSweep, EveryFlipAndEveryCutOfACompactPatchIsRefused) {
    const std::string patch = SmallCompactPatch();
    Tally tally;
    FlipsAndTruncations(patch, kOld, patch.size(), tally);
    Report("small compact patch", tally);
    EXPECT_EQ(tally.applied, 0);
    EXPECT_EQ(tally.refused, static_cast<std::int64_t>(patch.size() * 9));
}

TEST(PatcherDamageSweep, MadeCompactPatches) {
    if (!os::testing::FullSweeps()) GTEST_SKIP() << "runs from tests/sweeps/run";
    std::mt19937 rng(11);
    std::string old(20000, '\0');
    for (char& c : old) c = static_cast<char>(rng() % 64);
    // Moved halves with a changed byte every so often (numbers and differences), and
    // the same with 2000 random bytes put in (a literals stream of its own).
    std::string moved = old.substr(12000) + "some inserted text" + old.substr(0, 12000);
    for (std::size_t at = 100; at < moved.size(); at += 97) moved[at] = static_cast<char>(moved[at] + 1);
    std::string inserted(2000, '\0');
    for (char& c : inserted) c = static_cast<char>(rng());
    const std::string withLiterals = moved.substr(0, 5000) + inserted + moved.substr(5000);
    for (const auto& [name, now] : {std::pair{"made compact patch", moved}, {"made compact patch with literals", withLiterals}}) {
        const std::string patch = Text(engine::compact::testing::MakeCompact(ToBytes(old), ToBytes(now), "tool.bin"));
        Tally tally;
        FlipsAndTruncations(patch, old, patch.size(), tally);
        RandomDamage(patch, old, 0, 4000, tally);
        std::cout << name << ": " << patch.size() << " bytes\n";
        Report(name, tally);
        EXPECT_EQ(tally.applied, 0);
    }
}

TEST(PatcherDamageSweep, MadePatchesOfBothForms) {
    if (!os::testing::FullSweeps()) GTEST_SKIP() << "runs from tests/sweeps/run";
    std::mt19937 rng(7);
    std::string old(20000, '\0');
    for (char& c : old) c = static_cast<char>(rng());
    // Changes every few hundred bytes, so that the stream is long enough to damage
    // its first 256 bytes and more beyond them.
    std::string longer = old;
    for (std::size_t at = 19500; at >= 500; at -= 500) {
        longer.insert(at, "inserted");
        longer.replace(at - 200, 6, "abcdef");
    }
    longer.erase(100, 50);
    std::string sameSize = old;
    for (std::size_t at = 300; at < 19900; at += 400) sameSize.replace(at, 6, "abcdef");

    const struct {
        const char* name;
        std::string now;
        engine::StreamForm form;
    } cases[] = {
        {"made typed patch", longer, engine::StreamForm::Typed},
        {"made alternating patch", sameSize, engine::StreamForm::Alternating},
    };
    for (const auto& c : cases) {
        const std::string patch = MadePatch(old, c.now, c.form);
        const std::size_t span = StreamStart(patch) + 256;
        Tally tally;
        FlipsAndTruncations(patch, old, span, tally);
        RandomDamage(patch, old, span, 2000, tally);
        Report(c.name, tally);
    }
}

}  // namespace
}  // namespace patcher
