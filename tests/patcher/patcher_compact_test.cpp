// Compact patches through the patcher's whole run, in-process over the fault seam:
// applied as the first format's are (backup, message, exit status), and every refusal
// (a patch made for a newer patcher, damage anywhere, the wrong old file, a result
// that does not match) given before anything changes, with no temporary file and no
// backup left behind.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "patcher/PatcherRun.h"
#include "tests/engine/compact/CompactRun.h"
#include "tests/patcher/patcher_fixtures.h"
#include "tests/platform/files/fault_syscalls.h"

namespace patcher {
namespace {

using namespace patcher::testing;
using engine::SectionKind;
using engine::compact::testing::CompactParts;
using os::testing::Faults;
namespace ct = engine::compact::testing;

// An old file of 6000 bytes and a new one with every kind of content a compact patch
// carries: a moved block, literal bytes, a stretch with a changed byte every so often.
struct Pair {
    ct::Bytes old = ct::Range(6000, 0, 255, 37);
    ct::Bytes neu;
    Pair() {
        ct::Bytes changed = ct::Slice(old, 1000, 4000);
        for (std::size_t k = 0; k < changed.size(); k += 11) changed[k] = static_cast<std::uint8_t>(changed[k] + 3);
        neu = ct::Cat({ct::Slice(old, 4000, 6000), ToBytes("a few new bytes here"), changed, ct::Slice(old, 0, 1000)});
    }
};

class PatcherCompact : public ::testing::Test {
protected:
    void SetUp() override {
        Faults() = {};
        good_ = ct::MakeCompact(pair_.old, pair_.neu);  // names the target new.bin
        ASSERT_FALSE(good_.empty());
    }
    void TearDown() override { Faults() = {}; }

    // Runs the patcher on `patch` against a target holding `target`.
    Outcome Apply(const ct::Bytes& patch, const ct::Bytes& target) {
        WriteWholeFile(dir / "new.bin", Text(target));
        WriteWholeFile(dir / "fix.pch", Text(patch));
        before_ = Listing(dir.path());
        return RunPatcher("patcher " + (dir / "fix.pch"));
    }

    // A change of the header, written with its check anew.
    ct::Bytes Changed(void (*change)(CompactParts&)) const {
        CompactParts parts = ct::TakeApart(good_);
        change(parts);
        return ct::PutTogether(parts);
    }

    std::string Damaged(const std::string& fault) const {
        return "Patch data in file " + (dir / "fix.pch") + " is damaged: " + fault + ".\rNothing was changed.";
    }

    TempFolder dir;
    Pair pair_;
    ct::Bytes good_;
    std::set<std::string> before_;
};

TEST_F(PatcherCompact, AppliesAndKeepsTheOldVersionAsBackup) {
    const Outcome o = Apply(good_, pair_.old);
    EXPECT_EQ(o.message, Message::Complete);
    EXPECT_EQ(o.text, "Patch complete. Previous version of the file is renamed to " + (dir / "new.bin") + ".000");
    EXPECT_EQ(o.ExitCode(), 0);
    EXPECT_EQ(ReadWholeFile(dir / "new.bin"), Text(pair_.neu));
    EXPECT_EQ(ReadWholeFile(dir / "new.bin.000"), Text(pair_.old));
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"fix.pch", "new.bin", "new.bin.000"}));
    // Made and flushed like the first format's new versions: unnamed, then linked.
    EXPECT_EQ(Faults().fsyncs, 2);
    EXPECT_EQ(Faults().unnamed, 1);

    // Empty files at either end.
    for (const auto& [from, to] : {std::pair{ct::Bytes{}, pair_.neu}, std::pair{pair_.old, ct::Bytes{}}}) {
        TempFolder other;
        WriteWholeFile(other / "new.bin", Text(from));
        WriteWholeFile(other / "fix.pch", Text(ct::MakeCompact(from, to)));
        EXPECT_EQ(RunPatcher("patcher " + (other / "fix.pch")).message, Message::Complete);
        EXPECT_EQ(ReadWholeFile(other / "new.bin"), Text(to));
    }
}

TEST_F(PatcherCompact, RefusalsChangeNothing) {
    const std::string fix = dir / "fix.pch";
    const std::string target = dir / "new.bin";
    ct::Bytes headerFlipped = good_;
    headerFlipped[20] ^= 0x04;  // inside the old file's digest
    ct::Bytes bodyFlipped = good_;
    bodyFlipped[bodyFlipped.size() - 5] ^= 0x01;
    ct::Bytes otherOld = pair_.old;
    otherOld[3000] ^= 0xFF;
    const std::string newer = "Patch file " + fix + " needs a newer version of Patcher: ";

    struct Case {
        const char* what;
        ct::Bytes patch;
        ct::Bytes target;
        Message message;
        std::string text;
    } cases[] = {
        {"a later version of the format", Changed([](CompactParts& p) { p.header.version = 3; }), pair_.old,
         Message::NeedsNewerPatcher, newer + "it was made in a later version of the compact format.\rNothing was changed."},
        {"an unknown flag", Changed([](CompactParts& p) { p.header.flags = 1; }), pair_.old, Message::NeedsNewerPatcher,
         newer + "it uses features that this Patcher does not know.\rNothing was changed."},
        {"an unknown codec", Changed([](CompactParts& p) { p.header.codec = 7; }), pair_.old,
         Message::NeedsNewerPatcher,
         newer + "it is compressed with a method that this Patcher does not know.\rNothing was changed."},
        {"a bit flipped in the header", headerFlipped, pair_.old, Message::DamagedStream,
         Damaged("it does not match its checksum")},
        {"cut inside the header", ct::Bytes(good_.begin(), good_.begin() + 30), pair_.old, Message::DamagedStream,
         Damaged("it was cut short (it ends inside its header)")},
        {"its last byte cut", ct::Bytes(good_.begin(), good_.end() - 1), pair_.old, Message::DamagedStream,
         Damaged("it was cut short (it ends before its packed data do)")},
        {"a byte more at its end", ct::Cat({good_, {0}}), pair_.old, Message::DamagedStream,
         Damaged("it has bytes after its packed data")},
        {"a bit flipped in the packed data", bodyFlipped, pair_.old, Message::DamagedStream,
         Damaged("it does not match its checksum")},
        {"a dictionary above 64 MiB", Changed([](CompactParts& p) { p.header.sections[4].coder = 40; }), pair_.old,
         Message::DamagedStream, Damaged("a stream asks for a dictionary larger than 64 MiB")},
        {"more literal bytes than the new file has",
         Changed([](CompactParts& p) { p.header.sections[4].rawSize = p.header.newSize + 1; }), pair_.old,
         Message::DamagedStream, Damaged("its sizes do not fit together")},
        // The old file is checked by its size (64 bits) and its digest.
        {"an old file of another size", Changed([](CompactParts& p) { p.header.oldSize = (1ull << 40) + 5; }),
         pair_.old, Message::SizeMismatch,
         "Size of the target file " + target + "(6000) not match to size of needed file (1099511627781)."},
        {"another old file of the same size", good_, otherOld, Message::ChecksumMismatch,
         "Checksum not match - either target file " + target + " is already patched or is not a destination file."},
        {"a target patched before", good_, pair_.neu, Message::AlreadyPatched,
         "Target file " + target + " is already the new version that the patch makes.\rNothing was changed."},
        {"another file of the new file's size", good_, ct::Bytes(pair_.neu.size(), 'x'), Message::SizeMismatch,
         "Size of the target file " + target + "(6020) not match to size of needed file (6000)."},
        // Found only while the new version is made: it is never put in place.
        {"another new file", Changed([](CompactParts& p) { p.header.newDigest[0] ^= 1; }), pair_.old,
         Message::DamagedStream, Damaged("the file it makes does not match the new version it was made for")},
        {"the differences left out",
         Changed([](CompactParts& p) {
             engine::SectionEntry& d = p.header.sections[static_cast<int>(SectionKind::Differences) - 1];
             const auto at = static_cast<std::ptrdiff_t>(d.packedAt - p.header.sections[0].packedAt);
             p.body.erase(p.body.begin() + at, p.body.begin() + at + static_cast<std::ptrdiff_t>(d.packedSize));
             d = engine::SectionEntry{SectionKind::Differences};
         }),
         pair_.old, Message::DamagedStream, Damaged("its section of differences does not unpack as it should")},
        {"a new file one byte longer", Changed([](CompactParts& p) { ++p.header.newSize; }), pair_.old,
         Message::DamagedStream, Damaged("its section of commands does not unpack as it should")},
    };
    // Where files without a name cannot be made, the temporary file has a name in the
    // folder: it must be gone too.
    for (const bool unnamed : {true, false}) {
        for (const Case& c : cases) {
            Faults() = {};
            Faults().unnamedUnsupported = !unnamed;
            const Outcome o = Apply(c.patch, c.target);
            EXPECT_EQ(o.message, c.message) << c.what << ": " << o.text;
            EXPECT_EQ(o.text, c.text) << c.what;
            EXPECT_EQ(o.ExitCode(), 1) << c.what;
            EXPECT_EQ(Listing(dir.path()), before_) << c.what << (unnamed ? "" : ", with a named temporary file");
            EXPECT_EQ(ReadWholeFile(dir / "new.bin"), Text(c.target)) << c.what;
        }
    }
}

void RaiseTerm() { std::raise(SIGTERM); }

TEST_F(PatcherCompact, FailedWritesAndSignalsChangeNothing) {
    Faults().writeFailsAfter = 3000;
    Outcome o = Apply(good_, pair_.old);
    EXPECT_EQ(o.message, Message::WriteFailedUntouched);
    EXPECT_EQ(o.text, "Could not write new version of target file " + (dir / "new.bin") +
                          "\rNothing was changed.\rNo space left on device.");
    EXPECT_EQ(Listing(dir.path()), before_);

    Faults() = {};
    Faults().beforeWrite = &RaiseTerm;
    o = Apply(good_, pair_.old);
    EXPECT_EQ(o.message, Message::Interrupted);
    EXPECT_EQ(Listing(dir.path()), before_);
    EXPECT_EQ(ReadWholeFile(dir / "new.bin"), Text(pair_.old));
}

}  // namespace
}  // namespace patcher
