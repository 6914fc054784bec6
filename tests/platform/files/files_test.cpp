/*
 * Exercises the platform file layer on the real file system inside a TempFolder: handles from
 * CreateFile, moves, lookups, flushes, folders, unnamed files and locks, plus process helpers. The
 * fault seam is linked in, and the fixture clears Faults before and after each test, so a fault
 * one test sets, such as renameUnsupported or failFsync, cannot reach the next. Results are
 * checked by return value, by GetLastError, and by reading the files back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/files/FileLock.h"
#include "platform/files/Files.h"
#include "platform/files/Folder.h"
#include "platform/files/LastError.h"
#include "platform/files/Process.h"
#include "tests/platform/files/fault_syscalls.h"
#include "tests/platform/files/temp_folder.h"

namespace os {
namespace {

using testing::Faults;
using testing::ReadWholeFile;
using testing::TempFolder;
using testing::WriteWholeFile;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { Faults() = {}; }
    void TearDown() override { Faults() = {}; }
    // A fresh folder for each test. `dir / name` gives a path inside it.
    TempFolder dir;
};

TEST_F(FilesTest, CreationModesMapToOpen) {
    struct Case {
        FileCreation creation;
        bool exists;
        int error;             // 0: opens
        const char* contents;  // afterwards, when the file is there
    } cases[] = {
        {FileCreation::CreateNew, false, 0, ""},
        {FileCreation::CreateNew, true, EEXIST, "old"},
        {FileCreation::CreateAlways, false, 0, ""},
        {FileCreation::CreateAlways, true, 0, ""},
        {FileCreation::OpenExisting, false, ENOENT, nullptr},
        {FileCreation::OpenExisting, true, 0, "old"},
        {FileCreation::OpenAlways, false, 0, ""},
        {FileCreation::OpenAlways, true, 0, "old"},
        {FileCreation::TruncateExisting, false, ENOENT, nullptr},
        {FileCreation::TruncateExisting, true, 0, ""},
    };
    // Fixing the umask at 022 makes the new-file mode predictable: 0666 & ~022 = 0644. The old
    // mask is restored after the loop.
    const mode_t savedMask = ::umask(022);
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets its own file (f0, f1, ...), so an earlier case's file cannot make a later
        // one exist.
        const std::string path = dir / ("f" + std::to_string(i++));
        if (c.exists) WriteWholeFile(path, "old");
        // Cleared so an error left by an earlier case cannot satisfy the expected one.
        SetLastError(0);
        const FileHandle h = CreateFile(path, FileAccess::Write, FileShare::Read, c.creation);
        const int creation = static_cast<int>(c.creation);
        if (c.error != 0) {
            EXPECT_FALSE(h) << creation;
            EXPECT_EQ(GetLastError(), c.error) << creation;
        } else {
            ASSERT_TRUE(h) << creation;
            // Here the descriptor is taken as the handle's value minus one. Every opened file must
            // carry close-on-exec.
            EXPECT_TRUE(::fcntl(static_cast<int>(h.value) - 1, F_GETFD) & FD_CLOEXEC) << creation;
            EXPECT_TRUE(CloseHandle(h));
        }
        // A null contents means the case must leave no file behind, as when OpenExisting or
        // TruncateExisting find nothing.
        if (c.contents == nullptr) {
            EXPECT_FALSE(std::filesystem::exists(path)) << creation;
        } else {
            EXPECT_EQ(ReadWholeFile(path), c.contents) << creation;
        }
        if (!c.exists && c.error == 0) {
            struct stat st;
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0644u) << "0666 less the umask, " << creation;
        }
    }
    ::umask(savedMask);

    // Access 3 and creation 5 are outside their enums and are refused. The bad access must report
    // EINVAL.
    EXPECT_FALSE(CreateFile(dir / "x", static_cast<FileAccess>(3), FileShare::None, FileCreation::OpenAlways));
    EXPECT_EQ(GetLastError(), EINVAL);
    EXPECT_FALSE(CreateFile(dir / "x", FileAccess::Read, FileShare::None, static_cast<FileCreation>(5)));
    EXPECT_FALSE(CloseHandle(kInvalidFile));
}

TEST_F(FilesTest, AccessDecidesWhatAHandleMayDo) {
    WriteWholeFile(dir / "f", "abc");
    char buffer[3];
    std::uint32_t done = 0;
    const FileHandle reader = CreateFile(dir / "f", FileAccess::Read, FileShare::None, FileCreation::OpenExisting);
    EXPECT_FALSE(WriteFile(reader, "x", 1, &done));
    EXPECT_EQ(GetLastError(), EBADF);
    EXPECT_TRUE(ReadFile(reader, buffer, 3, &done));
    EXPECT_EQ(done, 3u);
    CloseHandle(reader);
    const FileHandle writer = CreateFile(dir / "f", FileAccess::Write, FileShare::None, FileCreation::OpenExisting);
    EXPECT_FALSE(ReadFile(writer, buffer, 3, &done));
    EXPECT_TRUE(WriteFile(writer, "x", 1, &done));
    CloseHandle(writer);
    EXPECT_EQ(ReadWholeFile(dir / "f"), "xbc");
}

TEST_F(FilesTest, SizeComesInTwoHalves) {
    const std::string path = dir / "big";
    // A sparse file of 5 GiB and 3 bytes takes no room on disk.
    ASSERT_EQ(::truncate((WriteWholeFile(path, ""), path).c_str(), (5ll << 30) + 3), 0);
    const FileHandle h = CreateFile(path, FileAccess::Read, FileShare::Read, FileCreation::OpenExisting);
    std::uint32_t high = 0;
    EXPECT_EQ(GetFileSize(h, &high), (1u << 30) + 3);
    EXPECT_EQ(high, 1u);
    EXPECT_EQ(GetLastError(), 0);
    CloseHandle(h);

    // On an invalid handle the size is kInvalidFileSize, the high half is set to 0, and the error
    // is EBADF.
    EXPECT_EQ(GetFileSize(kInvalidFile, &high), kInvalidFileSize);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(GetLastError(), EBADF);
}

TEST_F(FilesTest, MoveNeverReplaces) {
    for (bool unsupported : {false, true}) {
        // Without no-replace renames the link-and-unlink fallback must keep the promise.
        Faults().renameUnsupported = unsupported;
        WriteWholeFile(dir / "a", "A");
        WriteWholeFile(dir / "b", "B");
        // b exists, so both the no-replace rename and the fallback must fail with EEXIST and leave
        // a and b as they were.
        EXPECT_FALSE(MoveFile(dir / "a", dir / "b")) << unsupported;
        EXPECT_EQ(GetLastError(), EEXIST);
        EXPECT_EQ(ReadWholeFile(dir / "a"), "A");
        EXPECT_EQ(ReadWholeFile(dir / "b"), "B");

        EXPECT_TRUE(MoveFile(dir / "a", dir / "c")) << unsupported;
        EXPECT_FALSE(std::filesystem::exists(dir / "a"));
        EXPECT_EQ(ReadWholeFile(dir / "c"), "A");

        EXPECT_FALSE(MoveFile(dir / "missing", dir / "d"));
        EXPECT_EQ(GetLastError(), ENOENT);
        EXPECT_TRUE(DeleteFile(dir / "b"));
        EXPECT_TRUE(DeleteFile(dir / "c"));
        // A second delete of the same name must fail with ENOENT.
        EXPECT_FALSE(DeleteFile(dir / "c"));
        EXPECT_EQ(GetLastError(), ENOENT);
    }
}

TEST_F(FilesTest, FindFileSeesEntriesAndFolders) {
    WriteWholeFile(dir / "file", "x");
    std::filesystem::create_directory(dir / "folder");
    std::filesystem::create_directory_symlink(dir / "folder", dir / "link-to-folder");
    std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
    struct Case {
        const char* name;
        bool found;
        bool folder;
    } cases[] = {
        {"file", true, false}, {"folder", true, true}, {"link-to-folder", true, true},
        {"dangling", true, false}, {"missing", false, false}, {"file/", false, false},
    };
    // A dangling link is found but is not a folder. "file/" is not found, because a trailing slash
    // asks for a folder and a regular file is none.
    for (const Case& c : cases) {
        // folder starts as the opposite of the expected value, so the check proves FindFile wrote
        // it.
        bool folder = !c.folder;
        EXPECT_EQ(FindFile(dir / c.name, &folder), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(folder, c.folder) << c.name;
        }
    }
    // An empty path is not found, even with no out-pointer given.
    EXPECT_FALSE(FindFile("", nullptr));
}

TEST_F(FilesTest, FlushesFileAndFolder) {
    const FileHandle h = CreateFile(dir / "f", FileAccess::Write, FileShare::None, FileCreation::CreateNew);
    const Folder folder = Folder::Open(dir.path());
    ASSERT_TRUE(folder);
    EXPECT_TRUE(FlushFileBuffers(h));
    EXPECT_TRUE(folder.Flush());
    // Two fsyncs are counted by the seam: one for the file and one for the folder.
    EXPECT_EQ(Faults().fsyncs, 2);
    Faults().failFsync = true;
    EXPECT_FALSE(FlushFileBuffers(h));
    EXPECT_EQ(GetLastError(), EIO);
    CloseHandle(h);
    EXPECT_FALSE(Folder::Open(dir / "missing-folder"));
    EXPECT_EQ(GetLastError(), ENOENT);
}

TEST_F(FilesTest, AFolderStaysTheOneThatWasOpened) {
    std::filesystem::create_directory(dir / "a");
    std::filesystem::create_directory(dir / "elsewhere");
    WriteWholeFile(dir / "a/f", "in a");
    WriteWholeFile(dir / "elsewhere/f", "elsewhere");
    const Folder folder = Folder::Open(dir / "a");
    ASSERT_TRUE(folder);
    // The path now leads elsewhere; the folder does not.
    std::filesystem::rename(dir / "a", dir / "a-moved");
    std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "a");
    // MoveFile acts inside the folder that was opened, even though the path "a" now leads to
    // elsewhere. So g appears in a-moved, and elsewhere/f is untouched.
    ASSERT_TRUE(folder.MoveFile("f", "g"));
    EXPECT_EQ(ReadWholeFile(dir / "a-moved/g"), "in a");
    EXPECT_EQ(ReadWholeFile(dir / "elsewhere/f"), "elsewhere");

    // A link is never followed where that is asked for: opening it fails with ELOOP.
    std::filesystem::create_symlink(dir / "elsewhere/f", dir / "a-moved/link");
    EXPECT_FALSE(folder.OpenFile("link", FileAccess::Read, FileCreation::OpenExisting, Links::DoNotFollow));
    EXPECT_EQ(GetLastError(), ELOOP);
    FileStatus status;
    ASSERT_TRUE(folder.Status("link", Links::DoNotFollow, status));
    // Not followed, the symlink itself is reported as Other. Followed, its target is reported as
    // Regular.
    EXPECT_EQ(status.kind, FileKind::Other);
    ASSERT_TRUE(folder.Status("link", Links::Follow, status));
    EXPECT_EQ(status.kind, FileKind::Regular);
}

TEST_F(FilesTest, AnUnnamedFileTakesANameButNeverReplacesOne) {
    const Folder folder = Folder::Open(dir.path());
    const FileHandle h = folder.CreateUnnamed(0600);
    // Skipped rather than failed where the file system here makes no unnamed files.
    if (!h) GTEST_SKIP() << "the file system here has no unnamed files: " << GetLastError();
    std::uint32_t done = 0;
    ASSERT_TRUE(WriteFile(h, "new", 3, &done));
    // An unnamed file has no entry, so the folder stays empty until the file is linked.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    WriteWholeFile(dir / "taken", "old");
    // Linking onto an existing name fails with EEXIST and leaves "taken" as it was.
    EXPECT_FALSE(folder.LinkOpenFile(h, "taken"));
    EXPECT_EQ(GetLastError(), EEXIST);
    EXPECT_TRUE(folder.LinkOpenFile(h, "named"));
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(ReadWholeFile(dir / "taken"), "old");
    EXPECT_EQ(ReadWholeFile(dir / "named"), "new");
    // The linked name keeps the 0600 mode given to CreateUnnamed: owner read and write only.
    EXPECT_EQ(std::filesystem::status(dir / "named").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(FilesTest, OneLockHolderAtATime) {
    WriteWholeFile(dir / "f", "x");
    const FileHandle a = CreateFile(dir / "f", FileAccess::Read, FileShare::None, FileCreation::OpenExisting);
    const FileHandle b = CreateFile(dir / "f", FileAccess::Read, FileShare::None, FileCreation::OpenExisting);
    // LockWait::No makes a refused lock fail at once with EWOULDBLOCK. a and b are separate opens
    // of the same file, so b is refused while a holds the lock.
    EXPECT_TRUE(LockFile(a, LockWait::No));
    EXPECT_FALSE(LockFile(b, LockWait::No));
    EXPECT_EQ(GetLastError(), EWOULDBLOCK);
    // The lock belongs to the open file and ends with it.
    CloseHandle(a);
    EXPECT_TRUE(LockFile(b, LockWait::No));
    CloseHandle(b);
}

// Arguments with a space are quoted. Others, even ones holding quotes or empty, are joined as they
// are, and an empty argv gives an empty line.
TEST(Process, CommandLineIsRebuiltFromArguments) {
    struct Case {
        std::vector<const char*> argv;
        const char* line;
    } cases[] = {
        {{"patcher"}, "patcher"},
        {{"patcher", "fix.pch"}, "patcher fix.pch"},
        {{"/opt/my tools/patcher", "a b.pch"}, "\"/opt/my tools/patcher\" a b.pch"},
        {{"patcher", "\"quoted\"", "two"}, "patcher \"quoted\" two"},
        {{"patcher", ""}, "patcher "},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Each case records its own arguments before reading the line back, replacing the previous
        // case's.
        RecordCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(GetCommandLine(), c.line);
    }
}

TEST(Process, ModulePathAndTicks) {
    const std::string self = GetModuleFileName();
    // The module path must equal the target of /proc/self/exe, which is absolute.
    EXPECT_EQ(self, std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(self.front(), '/');

    const std::uint32_t before = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // For example, before 0xFFFFFFF0 and after 4 give 4 - 0xFFFFFFF0 mod 2^32 = 20.
    const std::uint32_t elapsed = GetTickCount() - before;  // unsigned: right across the wrap too
    EXPECT_GE(elapsed, 20u);
    // The upper bound only rules out a wrong unit or a wild value.
    EXPECT_LT(elapsed, 60000u);
}

}  // namespace
}  // namespace os
