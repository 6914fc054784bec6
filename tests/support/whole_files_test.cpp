/*
 * Tests the file helpers in a temporary folder, with the read and write system calls steered by
 * the shared Faults() settings: they can hand back short pieces, be interrupted a set number of
 * times, fail, or make the file end after a byte count. The fixture clears those settings before
 * and after each test so no fault carries into the next. Cases cover the open modes, existence
 * checks, reads and writes in pieces, the reasons ReadWholeFile gives for failing, the program
 * folder, and the huge-page rounding of ByteBlock.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/LastError.h"
#include "platform/files/Process.h"
#include "support/ByteBlock.h"
#include "support/WholeFileRead.h"
#include "support/WholeFiles.h"
#include "tests/platform/files/fault_syscalls.h"
#include "tests/platform/files/temp_folder.h"

namespace support {
namespace {

using os::testing::Faults;
using os::testing::ReadWholeFile;
using os::testing::TempFolder;
using os::testing::WriteWholeFile;

class WholeFiles : public ::testing::Test {
protected:
    void SetUp() override { Faults() = {}; }
    void TearDown() override { Faults() = {}; }
    TempFolder dir;
};

// Byte i is the low byte of i*37 + i/251, so neighbouring bytes differ and a piece written twice
// or skipped changes the content; byte 251 is 9288, low byte 72.
std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 37 + i / 251);
    return s;
}

// The failed CreateNewWrite must leave EEXIST behind, and a handle opened with OpenReadShared
// writes 0 bytes.
TEST_F(WholeFiles, OpenModesOfThePrograms) {
    const std::string path = dir / "f";
    EXPECT_FALSE(OpenFileMode(path, OpenReadShared));  // open existing: missing
    os::FileHandle h = OpenFileMode(path, CreateNewWrite);
    ASSERT_TRUE(h);
    EXPECT_EQ(WriteFileBytes(h, "abc", 3), 3u);
    EXPECT_TRUE(CloseFileHandle(h));
    EXPECT_FALSE(OpenFileMode(path, CreateNewWrite));  // create new: exists
    EXPECT_EQ(os::GetLastError(), EEXIST);

    h = OpenFileMode(path, CreateWriteNoShare);  // replaces
    ASSERT_TRUE(h);
    EXPECT_EQ(WriteFileBytes(h, "z", 1), 1u);
    CloseFileHandle(h);
    EXPECT_EQ(ReadWholeFile(path), "z");

    h = OpenFileMode(path, OpenReadShared);
    char c = 0;
    EXPECT_EQ(ReadFileBytes(h, &c, 1), 1u);
    EXPECT_EQ(c, 'z');
    EXPECT_EQ(WriteFileBytes(h, "q", 1), 0u);  // read-only handle
    CloseFileHandle(h);

    EXPECT_FALSE(OpenFileMode(path, 0x0203));  // access 3 does not exist
    EXPECT_FALSE(OpenFileMode(path, 0x0500));  // nor creation 5
    EXPECT_EQ(os::GetLastError(), EINVAL);
    // Closing kInvalidFile reports failure rather than passing silently.
    EXPECT_FALSE(CloseFileHandle(os::kInvalidFile));
}

// Only an entry that is not a folder counts; a trailing slash on a folder, a missing name and the
// empty path are all false.
TEST_F(WholeFiles, ExistingMeansAnEntryThatIsNotAFolder) {
    WriteWholeFile(dir / "file", "");
    std::filesystem::create_directory(dir / "folder");
    EXPECT_TRUE(IsExistingFile(dir / "file"));
    EXPECT_FALSE(IsExistingFile(dir / "folder"));
    EXPECT_FALSE(IsExistingFile(dir / "folder/"));
    EXPECT_FALSE(IsExistingFile(dir / "missing"));
    EXPECT_FALSE(IsExistingFile(""));
}

// Large files come in pieces: read(2) and write(2) may take or give less than asked,
// or be interrupted. Whole-file calls must carry on until done, and report a failure
// in the middle as a failure.
TEST_F(WholeFiles, ReadAndWriteCarryOnOverPiecesAndInterruptions) {
    // With writeChunk 777, 100000 bytes need 129 pieces (128 of 777 and one of 544), plus three
    // interrupted calls that must be retried.
    const std::string data = Pattern(100000);
    const std::string path = dir / "f";

    Faults().writeChunk = 777;
    Faults().writeInterrupts = 3;
    os::FileHandle h = OpenFileMode(path, CreateNewWrite);
    EXPECT_EQ(WriteFileBytes(h, data.data(), 100000), 100000u);
    CloseFileHandle(h);
    EXPECT_EQ(ReadWholeFile(path), data);

    Faults().readChunk = 1000;
    Faults().readInterrupts = 3;
    std::string back(100000, '\0');
    h = OpenFileMode(path, OpenReadShared);
    EXPECT_EQ(ReadFileBytes(h, back.data(), 100000), 100000u);
    EXPECT_EQ(back, data);
    CloseFileHandle(h);
    // The counter has run down to 0, so all three interruptions were met and the read still
    // returned every byte.
    EXPECT_EQ(Faults().readInterrupts, 0);

    struct Case {
        const char* what;
        std::int64_t failsAfter;
        std::int64_t endsAfter;
        std::uint32_t expected;
    } reads[] = {
        {"file ends early: the bytes that came", -1, 4000, 4000},
        {"read fails midway: 0", 4000, -1, 0},
        {"read fails at once: 0", 0, -1, 0},
        {"more asked than the file has", -1, -1, 100000},
    };
    // Each row asks for 200000 bytes: reaching the end of the file returns the bytes read so far
    // (4000 when the file ends early, 100000 in full), while a failure returns 0 even after 4000
    // bytes came.
    for (const Case& c : reads) {
        Faults() = {};
        Faults().readChunk = 1000;
        Faults().readFailsAfter = c.failsAfter;
        Faults().readEndsAfter = c.endsAfter;
        std::vector<char> buffer(200000);
        h = OpenFileMode(path, OpenReadShared);
        EXPECT_EQ(ReadFileBytes(h, buffer.data(), 200000), c.expected) << c.what;
        CloseFileHandle(h);
    }

    Faults() = {};
    Faults().writeChunk = 1000;
    // The write fails after 5500 bytes; the call returns 0 rather than the 5500 already written,
    // and leaves ENOSPC as the last error.
    Faults().writeFailsAfter = 5500;
    h = OpenFileMode(dir / "g", CreateNewWrite);
    EXPECT_EQ(WriteFileBytes(h, data.data(), 100000), 0u);
    EXPECT_EQ(os::GetLastError(), ENOSPC);
    CloseFileHandle(h);
}

// The result carries the kind of failure, an errno code and the file size. The size test runs
// before any memory is taken, so a refused file reports its size 5000 with a null block; a failed
// read and a shrinking file both give EIO, and a missing file gives ENOENT with size 0.
TEST_F(WholeFiles, ReadWholeFileSaysWhyItCouldNot) {
    WriteWholeFile(dir / "data", Pattern(5000));
    WriteWholeFile(dir / "empty", "");
    struct Case {
        const char* what;
        const char* name;
        std::int64_t readFailsAfter;
        std::int64_t readEndsAfter;
        std::uint64_t largest;  // the size check refuses larger files
        WholeFileError error;
        int code;
        std::uint64_t size;
    };
    const Case cases[] = {
        {"whole", "data", -1, -1, 5000, WholeFileError::None, 0, 5000},
        {"empty", "empty", -1, -1, 5000, WholeFileError::None, 0, 0},
        {"missing", "none", -1, -1, 5000, WholeFileError::CannotOpen, ENOENT, 0},
        {"refused by its size", "data", -1, -1, 4999, WholeFileError::Refused, 0, 5000},
        {"the read fails", "data", 100, -1, 5000, WholeFileError::ReadFailed, EIO, 5000},
        {"the file shrinks", "data", -1, 4000, 5000, WholeFileError::Shortened, EIO, 5000},
    };
    for (const Case& c : cases) {
        Faults() = {};
        Faults().readChunk = 1000;
        Faults().readFailsAfter = c.readFailsAfter;
        Faults().readEndsAfter = c.readEndsAfter;
        ByteBlock block;
        const WholeFileResult r =
            support::ReadWholeFile(dir / c.name, block, [&](std::uint64_t size) { return size <= c.largest; });
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_EQ(r.size, c.size) << c.what;
        if (c.error == WholeFileError::None) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()), block.size()), ReadWholeFile(dir / c.name))
                << c.what;
        }
        if (c.error == WholeFileError::Refused) {
            EXPECT_EQ(block.data(), nullptr) << "no memory for a refused file";
        }
    }
}

// The folder must be the prefix of the program's own path up to and including its last '/'.
TEST_F(WholeFiles, ProgramFolderEndsWithSeparator) {
    const std::string self = os::GetModuleFileName();
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(self.substr(0, folder.size()), folder);
    EXPECT_EQ(self.find('/', folder.size()), std::string::npos);
}

// Small sizes keep their capacity, while 8 MiB + 1 rounds up to 10 MiB, a multiple of 2 MiB. A 9
// MiB block starts on a 2 MiB boundary, and Allocate(0) succeeds with null data.
TEST(ByteBlock, LargeBlocksTakeWholeHugePages) {
    EXPECT_EQ(BlockCapacity(100), 100u);
    EXPECT_EQ(BlockCapacity((8u << 20) + 1), 10u << 20);
    ByteBlock block;
    EXPECT_TRUE(block.Allocate(0));
    EXPECT_EQ(block.data(), nullptr);
    ASSERT_TRUE(block.Allocate(9u << 20));
    EXPECT_EQ(block.size(), 9u << 20);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.data()) % (2u << 20), 0u);
    block.data()[block.size() - 1] = 1;  // the whole block is usable
}

}  // namespace
}  // namespace support
