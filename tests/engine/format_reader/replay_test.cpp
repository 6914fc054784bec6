#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format/Replay.h"
#include "tests/engine/format_reader/format_patch_builder.h"

namespace engine {
namespace {

using testing::Bytes;
using testing::PatchBuilder;
using testing::ToBytes;

const Bytes kOld = ToBytes("0123456789ABCDEFGHIJ");

// Every command type once, with each offset mode, ending in a tail.
Bytes TypedPatch() {
    PatchBuilder b(StreamForm::Typed, "t.bin", kOld);
    b.Ordinary(Copy, 4);                                  // "0123", old position 4
    b.Ordinary(Insert, 2).Raw("xy");                      // "xy"
    b.Ordinary(Skip, 2);                                  // old position 6
    b.Ordinary(Replace, 2).Raw("RS");                     // "RS", old position 8
    b.Extended(Replace, InsertFrom, 2, false, 0, 3);      // absolute 0: "012"
    b.Extended(Replace, ReplaceFrom, 3, true, 5, 2);      // 5 from the end: "FG", old position 10
    b.Ordinary(Copy, 3);                                  // "ABC", old position 13
    b.Extended(Copy, InsertFrom, 1, true, 13, 2);         // 13 back: "01"
    b.Ordinary(Insert, 0).Raw("END");                     // tail
    return b.bytes();
}
const std::string kTypedResult = "0123xyRS012FGABC01END";

Bytes AlternatingPatch() {
    const Bytes old = ToBytes("hello world");
    PatchBuilder b(StreamForm::Alternating, "a.txt", old);
    b.AlternatingFirst(Copy, 6);             // "hello "
    b.AlternatingNext(5).Raw("WORLD");       // Replace
    b.AlternatingNext(0).Raw("!!");          // tail
    return b.bytes();
}

std::string Apply(const Bytes& patch, const Bytes& old, std::string* error = nullptr) {
    std::vector<std::uint8_t> out;
    std::string message;
    if (!ApplyPatchToBuffer(patch.data(), patch.size(), old.data(), old.size(), out, &message)) {
        if (error != nullptr) *error = message;
        return "<refused>";
    }
    return std::string(out.begin(), out.end());
}

TEST(Replay, AppliesBothForms) {
    EXPECT_EQ(Apply(TypedPatch(), kOld), kTypedResult);
    EXPECT_EQ(Apply(AlternatingPatch(), ToBytes("hello world")), "hello WORLD!!");

    // An Insert as the last command of an alternating stream reads as the Replace the
    // reader expects there; nothing follows, so the bytes are the same.
    const Bytes old = ToBytes("abcdef");
    PatchBuilder b(StreamForm::Alternating, "a", old);
    b.AlternatingFirst(Copy, 3).AlternatingNext(3).Raw("XYZ");
    EXPECT_EQ(Apply(b.bytes(), old), "abcXYZ");
}

TEST(Replay, EdgesOfTheStream) {
    const Bytes empty;
    // No commands: the new file is empty.
    EXPECT_EQ(Apply(PatchBuilder(StreamForm::Typed, "t", kOld).bytes(), kOld), "");
    // A tail as the first command: the rest of the file verbatim, whatever it holds.
    EXPECT_EQ(Apply(PatchBuilder(StreamForm::Typed, "t", kOld).Ordinary(Insert, 0).Raw("\x40\xFFrest").bytes(), kOld),
              "\x40\xFFrest");
    EXPECT_EQ(Apply(PatchBuilder(StreamForm::Alternating, "t", kOld).AlternatingFirst(Replace, 0).Raw("x").bytes(), kOld),
              "x");
    // An empty old file has size 0 and checksum 0.
    EXPECT_EQ(Apply(PatchBuilder(StreamForm::Typed, "t", empty).Ordinary(Insert, 3).Raw("abc").Ordinary(Copy, 0).Raw("d")
                        .bytes(),
                    empty),
              "abcd");
}

TEST(Replay, RefusesWithAReason) {
    struct Case {
        const char* what;
        Bytes patch;
        Bytes old;
        const char* reason;  // part of the message
    } cases[] = {
        {"literal past the end", PatchBuilder(StreamForm::Typed, "t", kOld).Ordinary(Insert, 10).Raw("abc").bytes(), kOld,
         "literal bytes past the end"},
        {"Copy past the old end", PatchBuilder(StreamForm::Typed, "t", kOld).Ordinary(Copy, 21).bytes(), kOld,
         "reads outside the old file"},
        {"Copy after a Skip past the end",
         PatchBuilder(StreamForm::Typed, "t", kOld).Ordinary(Skip, 20).Ordinary(Copy, 1).bytes(), kOld,
         "reads outside the old file"},
        {"InsertFrom past the old end",
         PatchBuilder(StreamForm::Typed, "t", kOld).Ordinary(Copy, 1).Extended(Copy, InsertFrom, 2, true, 18, 3).bytes(),
         kOld, "reads outside the old file"},
        {"backward before the start",
         PatchBuilder(StreamForm::Typed, "t", kOld).Ordinary(Copy, 1).Extended(Copy, ReplaceFrom, 1, true, 2, 1).bytes(),
         kOld, "source from outside the old file"},
        {"old position past 4 GiB",
         PatchBuilder(StreamForm::Typed, "t", kOld).Ordinary(Skip, 0xFFFFFFFF).Ordinary(Insert, 1).Raw("a")
             .Ordinary(Skip, 1).bytes(),
         kOld, "past 4 GiB"},
        {"command cut short", PatchBuilder(StreamForm::Typed, "t", kOld).Raw(Bytes{0x2C}).bytes(), kOld,
         "runs past the end of the patch data"},
        {"wrong old size", TypedPatch(), ToBytes("0123456789ABCDEFGHI"), "was made for 20"},
        {"wrong old checksum", TypedPatch(), ToBytes("0123456789ABCDEFGHIK"), "checksum"},
        {"not a patch", ToBytes("Patch1.0"), kOld, "header text has no end"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Apply(c.patch, c.old, &error), "<refused>") << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// A sink that takes a fixed number of bytes and then refuses, like a full disk.
class FullSink final : public ByteSink {
public:
    explicit FullSink(std::size_t room) : room_(room) {}
    bool Write(const std::uint8_t*, std::size_t size) override {
        if (size > room_) return false;
        room_ -= size;
        return true;
    }

private:
    std::size_t room_;
};

TEST(Replay, StopsWhenTheSinkRefuses) {
    const Bytes patch = TypedPatch();
    PatchHeader header;
    ASSERT_EQ(ReadPatchHeader(patch.data(), patch.size(), header), HeaderError::None);
    FullSink sink(7);
    const StreamResult r = ReplayStream(patch.data(), patch.size(), header, kOld.data(), 20, sink);
    EXPECT_EQ(r.error, StreamError::SinkFailed);
    EXPECT_EQ(r.outputSize, 6u);  // "0123xy" went in, "RS" did not fit
}

// Every single-bit flip and every truncation of valid patches: the check and the
// replay must agree on the fault and on the bytes produced, and nothing may be read
// outside the patch or the old file (exact-size copies make the sanitizer see it).
void CheckMutant(const Bytes& mutant, const Bytes& old) {
    const Bytes patch(mutant);
    PatchHeader header;
    if (ReadPatchHeader(patch.data(), patch.size(), header) != HeaderError::None) return;
    const auto oldSize = static_cast<std::uint32_t>(old.size());
    const StreamResult check = CheckStream(patch.data(), patch.size(), header, old.data(), oldSize);
    std::vector<std::uint8_t> out;
    VectorSink sink(out);
    const StreamResult replay = ReplayStream(patch.data(), patch.size(), header, old.data(), oldSize, sink);
    ASSERT_EQ(replay.error, check.error);
    ASSERT_EQ(replay.commandAt, check.commandAt);
    ASSERT_EQ(replay.outputSize, check.outputSize);
    ASSERT_EQ(out.size(), replay.outputSize);
    std::vector<std::uint8_t> applied;
    if (ApplyPatchToBuffer(patch.data(), patch.size(), old.data(), old.size(), applied, nullptr)) {
        ASSERT_TRUE(check.Ok());
        ASSERT_EQ(applied, out);
    }
}

TEST(Replay, CorruptionSweepNeverReadsOutOfBounds) {
    const struct {
        Bytes patch;
        Bytes old;
    } valid[] = {
        {TypedPatch(), kOld},
        {AlternatingPatch(), ToBytes("hello world")},
        {PatchBuilder(StreamForm::Typed, "t", kOld).Ordinary(Copy, 300).Ordinary(Replace, 40).Raw(Bytes(40, 7)).bytes(),
         Bytes(400, 1)},
    };
    for (const auto& v : valid) {
        const Bytes old(v.old);
        for (std::size_t i = 0; i < v.patch.size(); ++i) {
            for (int bit = 0; bit < 8; ++bit) {
                Bytes mutant = v.patch;
                mutant[i] ^= static_cast<std::uint8_t>(1u << bit);
                ASSERT_NO_FATAL_FAILURE(CheckMutant(mutant, old)) << "byte " << i << " bit " << bit;
            }
        }
        for (std::size_t n = 0; n < v.patch.size(); ++n) {
            ASSERT_NO_FATAL_FAILURE(CheckMutant(Bytes(v.patch.begin(), v.patch.begin() + n), old)) << "cut at " << n;
        }
    }
}

}  // namespace
}  // namespace engine
