// sarvelo-cli as a whole program: exit codes, messages, replacing, equal files, and
// that a failure or an interrupt never leaves a half-written or lost patch behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "ChildProcess.h"
#include "tests/patcher/patcher_process.h"
#include "engine/format/CompactReplay.h"
#include "engine/format/PatchHeader.h"
#include "engine/format/Replay.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::ChildOptions;
using testing::ChildResult;
using testing::RunChild;

// Each test starts this program as a child process and checks its exit code, its standard error
// and the files it leaves.
const std::string kProgram = SARVELO_CLI_PATH;

// The seeded generator gives the same bytes for a seed on every run, so a failing case can be
// repeated; each 64-bit draw keeps only its low 8 bits.
Bytes RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937_64 random(seed);
    Bytes b(size);
    for (auto& x : b) x = static_cast<std::uint8_t>(random());
    return b;
}

// A fresh folder per test, removed afterwards.
class CliTest : public ::testing::Test {
protected:
    // mkdtemp replaces the six X's in the string's own buffer, so `pattern` holds the created
    // folder's name afterwards; if creation fails, the ASSERT ends SetUp before `folder_` is set.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sarvelo-cli-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    // Removes whatever the child left too, so no test has to clean up its own patches or temporary
    // files.
    void TearDown() override { fs::remove_all(folder_); }

    // The name may contain a subfolder, as in "moved/old", which is joined the same way.
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    // Truncates an existing file; empty data makes a zero-length file, which the tests use for
    // empty inputs and as the start of the sparse "huge" file.
    void Write(const std::string& name, const Bytes& data) const {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    // A missing file leaves the stream failed, so this returns an empty vector rather than
    // throwing.
    Bytes Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Names in the folder, sorted, temporary files included.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename().string());
        // Sorting by byte value puts names beginning with '.' before letters, which is why a
        // temporary ".out.pch.…" is `front()` in SignalsWriteNothing.
        std::sort(names.begin(), names.end());
        return names;
    }

    // `options` is taken by value, so setting the working folder does not touch the caller's copy;
    // relative file arguments resolve against the test's folder.
    ChildResult Cli(std::vector<std::string> arguments, ChildOptions options = {}) {
        options.workingFolder = folder_.string();
        return RunChild(kProgram, arguments, options);
    }

    // A pair with a few small edits, and its patch applied in memory.
    void WriteEditedPair(std::size_t size = 200000) {
        oldData_ = RandomBytes(size, 1);
        newData_ = oldData_;
        for (std::size_t k = 1000; k < newData_.size(); k += 20000) newData_[k] ^= 0x5A;
        newData_.insert(newData_.begin() + static_cast<std::ptrdiff_t>(size / 3), {1, 2, 3, 4, 5});
        Write("old.bin", oldData_);
        Write("new.bin", newData_);
    }
    ::testing::AssertionResult PatchMakesNewFile(const std::string& name) const {
        const Bytes patch = Read(name);
        std::vector<std::uint8_t> out;
        std::string error;
        if (!engine::ApplyPatchToBuffer(patch.data(), patch.size(), oldData_.data(), oldData_.size(), out, &error)) {
            return ::testing::AssertionFailure() << error;
        }
        if (out != newData_) return ::testing::AssertionFailure() << "the patch does not make the new file";
        return ::testing::AssertionSuccess();
    }

    fs::path folder_;
    // The pair the current test wrote, kept so patches can be checked without reading the inputs
    // back.
    Bytes oldData_;
    Bytes newData_;
};

TEST_F(CliTest, WritesAPatchThatMakesTheNewFile) {
    WriteEditedPair();
    // With --quiet a successful run prints nothing at all to standard error.
    const ChildResult r = Cli({"old.bin", "new.bin", "out.pch", "--quiet"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(PatchMakesNewFile("out.pch"));
    // The header names the new file without its folder.
    const Bytes patch = Read("out.pch");
    engine::PatchHeader header;
    ASSERT_EQ(engine::ReadPatchHeader(patch.data(), patch.size(), header), engine::HeaderError::None);
    EXPECT_EQ(header.targetName, "new.bin");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"new.bin", "old.bin", "out.pch"}));  // no temporary left

    // Paths with folders, and the slow mode.
    const ChildResult slow = Cli({Path("old.bin"), Path("new.bin"), Path("slow.pch"), "--slow"});
    EXPECT_EQ(slow.exitCode, 0) << slow.err;
    EXPECT_TRUE(PatchMakesNewFile("slow.pch"));
    EXPECT_NE(slow.err.find("slow.pch: "), std::string::npos) << slow.err;  // the summary line
}

TEST_F(CliTest, ArgumentsAndHelp) {
    // Help goes to standard output with exit code 0; every argument error below goes to standard
    // error with exit code 1.
    const ChildResult help = Cli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: sarvelo-cli OLD NEW PATCH"), std::string::npos);
    EXPECT_NE(help.out.find("3  cancelled"), std::string::npos);

    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    // None of a, b, c or d exists, so getting these messages rather than a "Cannot open" error
    // shows that the arguments are checked before any file is opened.
    const Case cases[] = {
        {{"a", "b"}, "three file names are needed"},
        {{"a", "b", "c", "d"}, "too many file names"},
        {{"a", "b", "c", "--fast"}, "unknown option --fast"},
        {{"a", "", "c"}, "a file name is empty"},
    };
    for (const Case& c : cases) {
        const ChildResult r = Cli(c.arguments);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
    // After "--" a name may begin with "-".
    WriteEditedPair(5000);
    fs::rename(Path("old.bin"), Path("-old"));
    // "--quiet" comes before "--" and still counts as an option; after it, "-old" and "-p" are
    // taken as file names.
    EXPECT_EQ(Cli({"--quiet", "--", "-old", "new.bin", "-p"}).exitCode, 0);
    EXPECT_TRUE(PatchMakesNewFile("-p"));
}

TEST_F(CliTest, ReplacesAnExistingPatchOnlyWithForce) {
    WriteEditedPair();
    // Without --force the existing patch must be refused, byte for byte unchanged.
    const Bytes before = {'k', 'e', 'e', 'p'};
    Write("out.pch", before);
    const ChildResult refused = Cli({"old.bin", "new.bin", "out.pch"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "File out.pch already exists. Use --force to overwrite it.\n");
    EXPECT_EQ(Read("out.pch"), before);

    const ChildResult forced = Cli({"old.bin", "new.bin", "out.pch", "--force", "--quiet"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_TRUE(PatchMakesNewFile("out.pch"));
    // Three entries (old.bin, new.bin, out.pch) mean no temporary file survived the replacement.
    EXPECT_EQ(Entries().size(), 3u);
}

TEST_F(CliTest, EqualFilesWriteNothing) {
    const Bytes data = RandomBytes(10000, 2);
    Write("a", data);
    Write("b", data);
    const ChildResult r = Cli({"a", "b", "out.pch"});
    // Equal inputs give exit code 2, a code of its own distinct from errors, and no patch file.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "Old and new files are equals to each other. Patch not needed.\n");
    Write("empty1", {});
    Write("empty2", {});
    // Two empty files count as equal in the same way.
    EXPECT_EQ(Cli({"empty1", "empty2", "out.pch"}).exitCode, 2);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b", "empty1", "empty2"}));
}

TEST_F(CliTest, InputsThatCannotBeRead) {
    WriteEditedPair(1000);
    fs::create_directory(Path("folder"));
    // 4 GiB without writing them: a sparse file.
    Write("huge", {});
    // Grows the file to 2^32 = 4294967296 bytes, which the program must refuse by its size before
    // reading any of it.
    fs::resize_file(Path("huge"), std::uintmax_t{1} << 32);
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    // The same text covers a folder, a FIFO, character devices and a /proc file whose reported
    // size does not match its contents.
    const std::string kNotRegular = "Not a regular file (a pipe, a device, a folder, or a file of unknown size)\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"missing", "new.bin", "out.pch"}, "Cannot open file missing\nError code 2 (No such file or directory)\n"},
        {{"old.bin", "missing", "out.pch"}, "Cannot open file missing\nError code 2 (No such file or directory)\n"},
        {{"old.bin", "folder", "out.pch"}, "Cannot open file folder\n" + kNotRegular},
        // Pipes and special files once read as empty files and made a wrong patch; a
        // FIFO without a writer blocked for ever.
        {{"fifo", "new.bin", "out.pch"}, "Cannot open file fifo\n" + kNotRegular},
        {{"old.bin", "/dev/stdin", "out.pch"}, "Cannot open file /dev/stdin\n" + kNotRegular},
        {{"/dev/zero", "new.bin", "out.pch"}, "Cannot open file /dev/zero\n" + kNotRegular},
        {{"old.bin", "/dev/null", "out.pch"}, "Cannot open file /dev/null\n" + kNotRegular},
        {{"/proc/version", "new.bin", "out.pch"}, "Cannot open file /proc/version\n" + kNotRegular},
        {{"huge", "new.bin", "out.pch"}, "Too large file huge\n"},
        {{"old.bin", "huge", "out.pch"}, "Too large file huge\n"},
        {{"old.bin", "new.bin", "no/such/folder/out.pch"},
         "File no/such/folder/out.pch can not be created. Check if volume can be accessed for write.\n"
         "No such file or directory\n"},
    };
    // Standard input is a pipe here, so /dev/stdin names a pipe rather than a terminal and must
    // hit the "Not a regular file" case.
    ChildOptions pipedInput;
    pipedInput.stdinPipe = true;
    for (const Case& c : cases) {
        const ChildResult r = Cli(c.arguments, pipedInput);
        EXPECT_EQ(r.exitCode, 1) << c.arguments[0] << " " << c.arguments[1];
        // Compared in full, so the exact wording, the errno text and the trailing newline all
        // matter.
        EXPECT_EQ(r.err, c.error);
    }
    // None of the eleven cases leaves an out.pch or a temporary file, including the case whose
    // output folder does not exist.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"fifo", "folder", "huge", "new.bin", "old.bin"}));
}

TEST_F(CliTest, WarnsWhenThePatchIsLarge) {
    oldData_ = RandomBytes(3000, 3);
    // Two independent random 3000-byte files share nothing, so the patch must carry all 3000 new
    // bytes plus its header.
    newData_ = RandomBytes(3000, 4);  // unrelated: the patch is larger than the new file
    Write("old.bin", oldData_);
    Write("new.bin", newData_);
    const ChildResult r = Cli({"old.bin", "new.bin", "out.pch", "--quiet"});
    EXPECT_EQ(r.exitCode, 0);
    // The warning is printed even with --quiet.
    EXPECT_EQ(r.err, "Warning: Output patch file is greater then second file.\n");
    EXPECT_TRUE(PatchMakesNewFile("out.pch"));

    // With standard error a pipe that nobody reads, the warning and the summary are
    // lost, the patch is not.
    ChildOptions closed;
    closed.stderrClosed = true;
    // One run with --quiet and one with --force but no --quiet, which also tries to print the
    // summary. out.pch is removed first so that the --quiet run is not refused as an existing
    // file.
    for (const char* quiet : {"--quiet", "--force"}) {
        fs::remove(folder_ / "out.pch");
        const ChildResult c = Cli({"old.bin", "new.bin", "out.pch", quiet}, closed);
        EXPECT_EQ(c.exitCode, 0) << quiet;
        EXPECT_TRUE(PatchMakesNewFile("out.pch")) << quiet;
    }
}

TEST_F(CliTest, AFailedWriteLeavesTheOldPatchAndNoTemporaryFile) {
    WriteEditedPair();
    const Bytes before = RandomBytes(100, 5);
    Write("out.pch", before);
    // Files larger than 64 bytes cannot be written (ulimit -f): the patch is, the inputs
    // were written by the test itself.
    ChildOptions limited;
    // Writes past 64 bytes fail with EFBIG (error 27).
    limited.fileSizeLimit = 64;
    const ChildResult r = Cli({"old.bin", "new.bin", "out.pch", "--force", "--quiet"}, limited);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Can not create output file out.pch\nError code 27 (File too large)\n");
    // The 100-byte patch written before the run is still intact, although it is larger than the
    // limit.
    EXPECT_EQ(Read("out.pch"), before);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"new.bin", "old.bin", "out.pch"}));
}

TEST_F(CliTest, SignalsWriteNothing) {
    // The program stops itself while it searches and again once its temporary file
    // exists (a test-only hook); each signal that ends it then leaves the folder as
    // it was: no temporary file, the old patch untouched.
    WriteEditedPair();
    const Bytes previous = {'o', 'l', 'd'};
    Write("out.pch", previous);
    // The snapshot includes the old out.pch, so "as it was" means both the names and that file's
    // contents.
    const std::vector<std::string> before = Entries();
    // Two stop points and three signals: six children in all, each starting from the same folder.
    for (const char* point : {"cli-search", "cli-write"}) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            ChildOptions options;
            options.workingFolder = folder_.string();
            options.environment = {std::string("SARVELO_TEST_STOP_AT=") + point};
            // Starts the child, which halts itself at the point named in the environment;
            // WaitForStop fails the test if it never does.
            testing::Child child(kProgram, {"old.bin", "new.bin", "out.pch", "--force", "--quiet"}, options);
            ASSERT_TRUE(child.WaitForStop()) << point;
            // The temporary file is made only once the patch is ready to be written,
            // and where the file system allows it has no name.
            const std::vector<std::string> now = Entries();
            // At "cli-write" an unnamed temporary leaves the count unchanged; a named one adds
            // exactly one entry.
            if (std::string(point) == "cli-search" || now.size() == before.size()) {
                EXPECT_EQ(now, before) << point;
            } else {
                ASSERT_EQ(now.size(), before.size() + 1) << point;
                // `rfind` from position 0 returns 0 only when the name begins with the prefix.
                EXPECT_EQ(now.front().rfind(".out.pch.", 0), 0u) << now.front();
            }
            // A stopped process keeps these signals pending, so the handler runs only once SIGCONT
            // lets it go on.
            kill(child.Pid(), signal);
            kill(child.Pid(), SIGCONT);
            const ChildResult r = child.Wait();
            // Every one of the three signals must end the run through the same cancel path, giving
            // exit code 3.
            EXPECT_EQ(r.exitCode, 3) << point << " " << signal << " " << r.err;
            EXPECT_EQ(r.err, "Cancelled; nothing written.\n");
            EXPECT_EQ(Entries(), before) << point << " " << signal;
            EXPECT_EQ(Read("out.pch"), previous);
        }
    }
}

TEST_F(CliTest, InterruptStopsALongSearch) {
    // The slow mode on moved random blocks takes minutes for this pair; SIGTERM (as
    // `timeout` sends it) stops it at the engine's next check.
    oldData_ = RandomBytes(8 << 20, 6);
    newData_.assign(oldData_.begin() + (4 << 20), oldData_.end());
    newData_.insert(newData_.end(), oldData_.begin(), oldData_.begin() + (4 << 20));
    Write("old.bin", oldData_);
    Write("new.bin", newData_);
    ChildOptions options;
    // No working folder is set here, so the arguments are given as absolute paths.
    options.environment = {"SARVELO_TEST_STOP_AT=cli-search"};
    testing::Child child(kProgram, {Path("old.bin"), Path("new.bin"), Path("out.pch"), "--slow"}, options);
    // Stopped just before the search, with its handlers in place: let it search a while.
    ASSERT_TRUE(child.WaitForStop());
    // Resumes the search, lets it run for 300 ms, then asks it to stop; the test passes only if
    // the engine checks often enough to notice.
    kill(child.Pid(), SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child.Pid(), SIGTERM);
    const ChildResult r = child.Wait();
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("Cancelled; nothing written."), std::string::npos) << r.err;
    // Neither a patch nor a temporary file may be left once the run is cancelled.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"new.bin", "old.bin"}));
}

TEST_F(CliTest, PatchesThatAreNeverReplaced) {
    // Each is refused before any work, even with --force, and stays as it was.
    WriteEditedPair(5000);
    fs::create_directory(Path("folder"));
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    Write("target", {'t'});
    fs::create_symlink("target", Path("link"));
    // A hard link shares old.bin's file, so the message must name old.bin: the check compares the
    // files themselves, not their names.
    fs::create_hard_link(Path("old.bin"), Path("old-again"));
    // Only root may create a device node, so that case is added only when the test runs as root.
    const bool root = geteuid() == 0;
    // A device node of its own, like /dev/full, which was once replaced by a file.
    if (root) {
        ASSERT_EQ(mknod(Path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    }
    const std::vector<std::string> before = Entries();
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    std::vector<Case> cases = {
        {{"old.bin", "new.bin", "folder"}, "File folder is not a regular file; it is not replaced, not even with --force.\n"},
        {{"old.bin", "new.bin", "fifo"}, "File fifo is not a regular file; it is not replaced, not even with --force.\n"},
        {{"old.bin", "new.bin", "link"}, "File link is not a regular file; it is not replaced, not even with --force.\n"},
        {{"old.bin", "new.bin", "old.bin"}, "File old.bin is the same file as old.bin; it is not replaced, not even with --force.\n"},
        {{"old.bin", "new.bin", "new.bin"}, "File new.bin is the same file as new.bin; it is not replaced, not even with --force.\n"},
        {{"old.bin", "new.bin", "old-again"}, "File old-again is the same file as old.bin; it is not replaced, not even with --force.\n"},
    };
    if (root) cases.push_back({{"old.bin", "new.bin", "full"}, "File full is not a regular file; it is not replaced, not even with --force.\n"});
    for (Case& c : cases) {
        // --force is added to every case, so each refusal must hold even when overwriting is asked
        // for.
        c.arguments.push_back("--force");
        const ChildResult r = Cli(c.arguments);
        // `arguments[2]` is the patch name, which tells the cases apart in a failure.
        EXPECT_EQ(r.exitCode, 1) << c.arguments[2];
        EXPECT_EQ(r.err, c.error);
    }
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(Read("old.bin"), oldData_);
    EXPECT_EQ(Read("new.bin"), newData_);
    // The link stays a link and its target keeps its single byte, so the program neither replaced
    // nor followed the link.
    EXPECT_TRUE(fs::is_symlink(Path("link")));
    EXPECT_EQ(Read("target"), Bytes{'t'});
    if (root) {
        EXPECT_TRUE(fs::is_character_file(Path("full")));
    }
}

TEST_F(CliTest, ThePatchGetsTheUsualMode) {
    WriteEditedPair(5000);
    // The child inherits this umask: 0666 & ~027 gives 0640.
    const mode_t saved = umask(027);
    const ChildResult made = Cli({"old.bin", "new.bin", "out.pch", "--quiet"});
    // kept.pch is made 0600, so a result of 0640 shows that the replaced patch gets the usual
    // mode, not the old file's mode.
    Write("kept.pch", {'x'});
    fs::permissions(Path("kept.pch"), fs::perms::owner_read | fs::perms::owner_write);
    const ChildResult replaced = Cli({"old.bin", "new.bin", "kept.pch", "--quiet", "--force"});
    // Restored before any ASSERT, since a failing ASSERT returns at once and would leave the umask
    // changed.
    umask(saved);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    for (const char* name : {"out.pch", "kept.pch"}) {
        struct stat st {};
        ASSERT_EQ(stat(Path(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
    }
}

TEST_F(CliTest, BestRefusesSlow) {
    WriteEditedPair(5000);
    // Both orders are refused, so the check does not depend on which option comes first.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"old.bin", "new.bin", "out.pch", "--best", "--slow"},
          std::vector<std::string>{"--slow", "old.bin", "new.bin", "out.pch", "--best"}}) {
        const ChildResult r = Cli(arguments);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("--best and --slow cannot be used together"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"new.bin", "old.bin"}));
    EXPECT_NE(Cli({"--help"}).out.find("--best"), std::string::npos);
}

TEST_F(CliTest, CompactRefusesTheOtherModes) {
    WriteEditedPair(5000);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"old.bin", "new.bin", "out.pch", "--compact", "--slow"},
          std::vector<std::string>{"--best", "old.bin", "new.bin", "out.pch", "--compact"}}) {
        const ChildResult r = Cli(arguments);
        EXPECT_EQ(r.exitCode, 1);
        // The first case ends with "--slow"; the second ends with "--compact", and the other
        // option named in its message is "--best".
        const std::string other = arguments.back() == "--slow" ? "--slow" : "--best";
        EXPECT_NE(r.err.find("--compact cannot be used together with " + other), std::string::npos) << r.err;
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"new.bin", "old.bin"}));
    EXPECT_NE(Cli({"--help"}).out.find("--compact"), std::string::npos);
}

TEST_F(CliTest, CompactPatchesMakeTheNewFile) {
    WriteEditedPair();
    // No --quiet, so the summary line is printed and must mark the patch as compact.
    const ChildResult r = Cli({"old.bin", "new.bin", "out.pch", "--compact"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("out.pch: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(compact)"), std::string::npos) << r.err;
    const Bytes patch = Read("out.pch");
    std::vector<std::uint8_t> out;
    std::string error;
    // Compact patches are applied with their own reader, not with PatchMakesNewFile.
    ASSERT_TRUE(engine::ApplyCompactToBuffer(patch.data(), patch.size(), oldData_.data(), oldData_.size(), out, &error))
        << error;
    EXPECT_TRUE(out == newData_);
    // A few edits in 200 KB of random bytes: the patch is a few hundred bytes.
    EXPECT_LT(patch.size(), 1000u);
    // Again only the three files: no temporary file is left after a compact write.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"new.bin", "old.bin", "out.pch"}));
}

#ifdef PATCHER_BINARY
// Built only when the build defines the patcher's path.
TEST_F(CliTest, BestPatchesApplyWithThePatcher) {
    // Each pair in a folder of its own: the patcher looks for the file the patch names
    // ("new.bin") beside it, there the old file.
    const Bytes a = RandomBytes(300000, 11);
    // Copies the half-open range [from, to) of `b`.
    auto slice = [](const Bytes& b, std::size_t from, std::size_t to) {
        return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
    };
    // Joins the parts in order into one new vector.
    auto cat = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    struct Case {
        const char* name;
        Bytes old, neu;
    };
    // For example, "duplicated" turns a 100000-byte old file into 100000 + 50000 + 100000 = 250000
    // bytes, two of its blocks copied from the same old region.
    const Case cases[] = {
        {"moved", a, cat({slice(a, 0, 50000), slice(a, 200000, 300000), slice(a, 50000, 200000)})},
        {"duplicated", slice(a, 0, 100000), cat({slice(a, 0, 100000), slice(a, 20000, 70000), slice(a, 0, 100000)})},
        {"deleted", a, cat({slice(a, 0, 100000), slice(a, 250000, 300000)})},
        {"reordered", a, cat({slice(a, 200000, 300000), slice(a, 100000, 200000), slice(a, 0, 100000)})},
        {"shifted", a, slice(a, 1, a.size())},
        {"empty-old", {}, slice(a, 0, 1000)},
        {"empty-new", slice(a, 0, 1000), {}},
        {"one-byte", {1}, {2}},
    };
    for (const Case& c : cases) {
        const std::string folder = Path(c.name);
        fs::create_directory(folder);
        Write(std::string(c.name) + "/old", c.old);
        Write(std::string(c.name) + "/new.bin", c.neu);
        const ChildResult made = Cli({std::string(c.name) + "/old", std::string(c.name) + "/new.bin",
                                      std::string(c.name) + "/p.pch", "--best", "--quiet"});
        ASSERT_EQ(made.exitCode, 0) << c.name << ": " << made.err;
        // The patcher changes new.bin in place, so the old contents are put back under that name
        // before it runs.
        Write(std::string(c.name) + "/new.bin", c.old);  // the file to be patched
        const patcher::testing::ProcessResult applied =
            patcher::testing::RunProgram(PATCHER_BINARY, {"patcher", "p.pch"}, folder);
        EXPECT_EQ(applied.exitCode, 0) << c.name << ": " << applied.stderrText;
        // The file patched in place must now equal the new data exactly.
        EXPECT_TRUE(Read(std::string(c.name) + "/new.bin") == c.neu) << c.name;
    }
}
#endif

TEST_F(CliTest, BestInterruptWritesNothing) {
    // 32 MiB rotated by 16 MiB: a search with --best that is far from done when the interrupt
    // arrives.
    oldData_ = RandomBytes(32 << 20, 12);
    newData_.assign(oldData_.begin() + (16 << 20), oldData_.end());
    newData_.insert(newData_.end(), oldData_.begin(), oldData_.begin() + (16 << 20));
    Write("old.bin", oldData_);
    Write("new.bin", newData_);
    ChildOptions options;
    options.environment = {"SARVELO_TEST_STOP_AT=cli-search"};
    testing::Child child(kProgram, {Path("old.bin"), Path("new.bin"), Path("out.pch"), "--best"}, options);
    // Stopped just before the search: the interrupt waits until it goes on, so the
    // search sees it at its first check.
    ASSERT_TRUE(child.WaitForStop());
    kill(child.Pid(), SIGINT);
    kill(child.Pid(), SIGCONT);
    const ChildResult r = child.Wait();
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("Cancelled; nothing written."), std::string::npos) << r.err;
    // The cancelled --best run leaves only the two inputs.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"new.bin", "old.bin"}));
}

}  // namespace
}  // namespace cli
