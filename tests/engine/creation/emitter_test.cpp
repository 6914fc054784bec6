// The command emitter against the byte layouts of the patch format.
#include <gtest/gtest.h>

#include <vector>

#include "engine/creation/CommandEmitter.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Encoded(const EncodedCommand& e) { return Bytes(e.bytes, e.bytes + e.size); }

Bytes Contents(support::ZMemoryStream& s) { return Bytes(s.Memory(), s.Memory() + s.Size()); }

// A typed emitter over an empty stream with a given last ordinary type.
struct Typed {
    explicit Typed(std::uint32_t oldSize = 1000, std::uint8_t lastOrdinary = Insert)
        : emitter(stream, StreamForm::Typed, oldSize) {
        emitter.SetLastOrdinaryType(lastOrdinary);
    }
    support::ZMemoryStream stream;
    CommandEmitter emitter;
};

TEST(CommandEmitter, TypedOrdinaryCommands) {
    struct Case {
        std::uint8_t type;
        std::uint32_t length;
        Bytes bytes;
    };
    const Case cases[] = {
        {Copy, 300, {0x2C, 0x09}},          // continuation from bit 5
        {Insert, 5, {0x45}},
        {Skip, 31, {0x9F}},                 // largest length without continuation
        {Replace, 32, {0xE0, 0x01}},        // smallest length with continuation
        {Insert, 0, {0x40}},                // the tail command
        {Copy, 0xFFFFFFFF, {0x3F, 0xFF, 0xFF, 0xFF, 0x3F}},
    };
    for (const Case& c : cases) {
        Typed t;
        EXPECT_EQ(Encoded(t.emitter.EncodeCommand(c.type, c.length, 0, 0)), c.bytes) << int(c.type) << " " << c.length;
    }
}

TEST(CommandEmitter, TypedExtendedCommandsChooseTheOffsetMode) {
    struct Case {
        const char* what;
        std::uint8_t type;
        std::uint32_t length, source, current, oldSize;
        Bytes bytes;
    };
    const Case cases[] = {
        {"backward 40", InsertFrom, 10, 100, 140, 1000, {0x48, 0x14, 0x05}},
        {"forward 890, length continuation a single 0", ReplaceFrom, 1, 1030, 140, 2000, {0x61, 0xBD, 0x03, 0x00}},
        {"distance beyond the source: absolute", ReplaceFrom | kEndFlag, 7, 10, 600, 1000, {0x75, 0x05, 0x03}},
        // Too far back for a relative offset, and no more room after current than the
        // source's value: counted from the end.
        {"from end", InsertFrom, 4, 100, 900, 1000, {0x58, 0xC2, 0x03, 0x02}},
        {"distance equal to the source: still backward", InsertFrom, 4, 100, 200, 1000, {0x48, 0x32, 0x02}},
        {"source equal to current: forward 0", InsertFrom, 4, 500, 500, 1000, {0x40, 0x00, 0x02}},
    };
    for (const Case& c : cases) {
        Typed t(c.oldSize);
        EXPECT_EQ(Encoded(t.emitter.EncodeCommand(c.type, c.length, c.source, c.current)), c.bytes) << c.what;
    }
}

TEST(CommandEmitter, NextIsOrdinaryBitIsSetAfterTheFact) {
    // Extended followed by ordinary: bit 2 of the extended command becomes 1.
    Typed a;
    a.emitter.EmitCommand(InsertFrom, 10, 100, 140);
    a.emitter.EmitCommand(Copy, 300);
    EXPECT_EQ(Contents(a.stream), (Bytes{0x4C, 0x14, 0x05, 0x2C, 0x09}));

    // Extended with end flag followed by another extended: bit 2 becomes 0.
    Typed b;
    b.emitter.EmitCommand(InsertFrom | kEndFlag, 10, 100, 140);
    EXPECT_EQ(b.stream.Memory()[0], 0x4C);
    b.emitter.EmitCommand(InsertFrom, 10, 100, 140);
    EXPECT_EQ(Contents(b.stream), (Bytes{0x48, 0x14, 0x05, 0x48, 0x14, 0x05}));
}

TEST(CommandEmitter, KeepsTheTypedState) {
    Typed t(1000, Copy);
    t.emitter.EmitCommand(Copy, 300);
    t.emitter.EmitCommand(Insert, 5);
    EXPECT_EQ(t.emitter.LastOrdinaryType(), Insert);
    EXPECT_EQ(t.emitter.PreviousPosition(), 2u);
    EXPECT_FALSE(t.emitter.PreviousExtended());
    EXPECT_EQ(t.emitter.CommandCount(), 2);

    // Extended commands carry the last ordinary type and do not change it.
    t.emitter.EmitCommand(ReplaceFrom, 4, 0, 0);
    EXPECT_EQ(t.stream.Memory()[3] >> 6, Insert);
    EXPECT_EQ(t.emitter.LastOrdinaryType(), Insert);
    EXPECT_TRUE(t.emitter.PreviousExtended());
}

TEST(CommandEmitter, OneWayCommands) {
    struct Case {
        std::uint8_t type;
        bool oneWay;
    };
    const Case cases[] = {{Copy, false},       {Insert, true},          {Skip, true},
                          {Replace, false},    {InsertFrom, true},      {ReplaceFrom, false},
                          {InsertFrom | kEndFlag, false}, {ReplaceFrom | kEndFlag, false}};
    for (const Case& c : cases) {
        Typed t;
        t.emitter.EmitCommand(c.type, 4, 0, 0);
        EXPECT_EQ(t.emitter.UsedOneWayCommand(), c.oneWay) << int(c.type);
    }
}

TEST(CommandEmitter, AlternatingForm) {
    support::ZMemoryStream s;
    CommandEmitter e(s, StreamForm::Alternating, 1000);
    e.EmitCommand(Replace, 100);
    e.EmitCommand(Copy, 200);
    e.EmitCommand(Insert, 0);  // tail
    EXPECT_EQ(Contents(s), (Bytes{0xE4, 0x01, 0xC8, 0x01, 0x00}));

    // A first command: Copy without continuation, and Insert reading as Replace.
    support::ZMemoryStream s2;
    CommandEmitter e2(s2, StreamForm::Alternating, 1000);
    EXPECT_EQ(Encoded(e2.EncodeCommand(Copy, 63, 0, 0)), Bytes{0x3F});
    EXPECT_FALSE(e2.FirstCommand());  // encoding alone clears the flag
    support::ZMemoryStream s3;
    CommandEmitter e3(s3, StreamForm::Alternating, 1000);
    EXPECT_EQ(Encoded(e3.EncodeCommand(Insert, 64, 0, 0)), (Bytes{0xC0, 0x01}));
}

TEST(CommandEmitter, ASecondPassNeverTouchesItsHeader) {
    // The first pass leaves an extended command last; a fresh emitter over a fresh
    // stream must not patch a byte of the new stream's header.
    support::ZMemoryStream first;
    CommandEmitter one(first, StreamForm::Typed, 1000);
    one.EmitCommand(Copy, 1);
    one.EmitCommand(InsertFrom, 10, 100, 140);

    support::ZMemoryStream second;
    const Bytes header = {'P', 'a', 't', 'c', 'h', '1', '.', '0', 13, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    second.WriteBytes(header.data(), static_cast<std::uint32_t>(header.size()));
    CommandEmitter two(second, StreamForm::Typed, 1000);
    two.EmitCommand(Copy, 1);
    Bytes expected = header;
    expected.push_back(0x01);
    EXPECT_EQ(Contents(second), expected);
}

}  // namespace
}  // namespace engine
