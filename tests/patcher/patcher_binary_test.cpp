// The shipped patcher program, run in temporary folders.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <utility>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "tests/engine/compact/CompactRun.h"
#include "tests/patcher/patcher_fixtures.h"
#include "tests/patcher/patcher_process.h"

namespace patcher {
namespace {

using namespace patcher::testing;
namespace fs = std::filesystem;

const std::string kPatcher = PATCHER_BINARY;

// A message box's text as the text form prints it.
std::string Printed(const std::string& message) {
    std::string s = message;
    for (char& c : s) {
        if (c == '\r') c = '\n';
    }
    return s + "\n";
}

class PatcherBinary : public ::testing::Test {
protected:
    // Runs the patcher in the temporary folder with these arguments after its name.
    ProcessResult Patch(const std::vector<std::string>& args, const std::string& folder = "") {
        std::vector<std::string> argv = {"patcher"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(kPatcher, argv, folder.empty() ? dir.path() : folder);
    }

    void ExpectMessage(const ProcessResult& r, const std::string& text, int exitCode = 1) {
        EXPECT_EQ(r.stderrText, Printed(text));
        EXPECT_EQ(r.exitCode, exitCode);
    }

    TempFolder dir;
};

TEST_F(PatcherBinary, AppliesBothFormatsAndKeepsABackup) {
    const std::string compact = Text(engine::compact::testing::MakeCompact(ToBytes(kOld), ToBytes(kNew), "tool.bin"));
    for (const auto& [name, patch] : {std::pair{"typed", TypedPatch("tool.bin")},
                                      {"alternating", AlternatingPatch("tool.bin")}, {"compact", compact}}) {
        const std::string folder = dir / name;
        fs::create_directory(folder);
        WriteWholeFile(folder + "/tool.bin", kOld);
        WriteWholeFile(folder + "/fix.pch", patch);
        const ProcessResult r = Patch({folder + "/fix.pch"});
        ExpectMessage(r, "Patch complete. Previous version of the file is renamed to " + folder + "/tool.bin.000", 0);
        EXPECT_EQ(ReadWholeFile(folder + "/tool.bin"), kNew) << name;
        EXPECT_EQ(ReadWholeFile(folder + "/tool.bin.000"), kOld) << name;
    }
}

TEST_F(PatcherBinary, BackupTakesTheFirstFreeNumber) {
    WriteWholeFile(dir / "tool.bin", kOld);
    WriteWholeFile(dir / "fix.pch", TypedPatch("tool.bin"));
    for (int i = 0; i <= 9; ++i) WriteWholeFile(dir / ("tool.bin.00" + std::to_string(i)), "taken");
    fs::create_directory(dir / "tool.bin.00B");  // a folder does not count as taken
    ExpectMessage(Patch({"fix.pch"}), "Patch complete. Previous version of the file is renamed to tool.bin.00A", 0);
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin.00A"), kOld);
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin.009"), "taken");
}

TEST_F(PatcherBinary, TargetCandidatesInOrder) {
    fs::create_directory(dir / "upd");
    WriteWholeFile(dir / "upd/fix.pch", TypedPatch("tool.bin"));
    const std::string complete = "Patch complete. Previous version of the file is renamed to ";

    // 3. beside the patch, under the patch's own name with the stored extension
    WriteWholeFile(dir / "upd/fix.bin", kOld);
    ExpectMessage(Patch({"upd/fix.pch"}), complete + "upd/fix.bin.000", 0);
    // 2. the stored name in the current folder wins over that
    WriteWholeFile(dir / "upd/fix.bin", kOld);
    fs::remove(dir / "upd/fix.bin.000");
    WriteWholeFile(dir / "tool.bin", kOld);
    ExpectMessage(Patch({"upd/fix.pch"}), complete + "tool.bin.000", 0);
    // 1. the stored name beside the patch wins over both
    WriteWholeFile(dir / "tool.bin", kOld);
    fs::remove(dir / "tool.bin.000");
    WriteWholeFile(dir / "upd/tool.bin", kOld);
    ExpectMessage(Patch({"upd/fix.pch"}), complete + "upd/tool.bin.000", 0);
    EXPECT_EQ(ReadWholeFile(dir / "upd/tool.bin"), kNew);
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), kOld);
    EXPECT_EQ(ReadWholeFile(dir / "upd/fix.bin"), kOld);

    // No stored name: the first two candidates are a folder and nothing, the third the
    // patch path without its extension.
    fs::create_directory(dir / "e");
    WriteWholeFile(dir / "e/fix.pch", Text(PatchBuilder(engine::StreamForm::Typed, "", ToBytes(kOld)).bytes()));
    WriteWholeFile(dir / "e/fix", kOld);
    ExpectMessage(Patch({"e/fix.pch"}), complete + "e/fix.000", 0);
    EXPECT_EQ(ReadWholeFile(dir / "e/fix"), "");
}

TEST_F(PatcherBinary, EveryMessageBeforeTheRename) {
    WriteWholeFile(dir / "tool.bin", kOld);
    WriteWholeFile(dir / "good.pch", TypedPatch("tool.bin"));
    WriteWholeFile(dir / "empty.pch", "");
    WriteWholeFile(dir / "foreign.pch", std::string("Patch1.1\r\0\0\0\0\0\0\0\0\0", 18));
    WriteWholeFile(dir / "endless.pch", "Patch1.0\rtool.bin");
    WriteWholeFile(dir / "short.pch", std::string("Patch1.0\rtool.bin\0\x01\x02", 20));
    WriteWholeFile(dir / "nowhere.pch", TypedPatch("absent.bin"));
    WriteWholeFile(dir / "dangling.pch", TypedPatch("dangling.bin"));
    fs::create_symlink(dir / "gone", dir / "dangling.bin");
    fs::create_symlink(dir / "gone", dir / "unreadable.pch");
    WriteWholeFile(dir / "small.bin", "12345");
    WriteWholeFile(dir / "small.pch", TypedPatch("small.bin"));
    WriteWholeFile(dir / "other.bin", std::string(kOld.size(), 'x'));
    WriteWholeFile(dir / "other.pch", TypedPatch("other.bin"));
    // Sparse files: exactly 4 GiB has no low half, 4 GiB and 10 bytes has a high one.
    WriteWholeFile(dir / "four.pch", "");
    fs::resize_file(dir / "four.pch", 1ull << 32);
    WriteWholeFile(dir / "huge.pch", "");
    fs::resize_file(dir / "huge.pch", (1ull << 32) + 10);
    fs::create_directory(dir / "folder.pch");
    // Pipes and devices: refused at once, never waited on.
    ASSERT_EQ(::mkfifo((dir / "fifo.pch").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "pipe.bin").c_str(), 0600), 0);
    WriteWholeFile(dir / "pipe.pch", TypedPatch("pipe.bin"));
    const std::set<std::string> before = Listing(dir.path());
    const std::string notRegular = "\rIt is not a regular file (a pipe, a device, a folder, or a file of unknown size).";

    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "No parameter filename found (must be file with patch data)."},
        {{"  "}, "No parameter filename found (must be file with patch data)."},
        {{"missing.pch"}, "File missing.pch not found."},
        {{"folder.pch"}, "File folder.pch not found."},
        {{"unreadable.pch"}, "Cannot open file unreadable.pch\rNo such file or directory."},
        {{"fifo.pch"}, "Cannot open file fifo.pch" + notRegular},
        {{"/dev/zero"}, "Cannot open file /dev/zero" + notRegular},
        {{"empty.pch"}, "No patch data in file empty.pch"},
        {{"four.pch"}, "No patch data in file four.pch"},
        {{"huge.pch"}, "Too large source file huge.pch"},
        {{"foreign.pch"}, "This is not patch file (must be made with Sarvelo v1.0)"},
        {{"endless.pch"}, "This is not patch file (must be made with Sarvelo v1.0)"},
        {{"short.pch"}, "This is not patch file (must be made with Sarvelo v1.0)"},
        {{"nowhere.pch"}, "Target file not found. Must either match name, stored in patch itself or to match its "
                          "extention (having the same name as file with patch data)."},
        {{"dangling.pch"},
         "Could not open target file dangling.bin\rIt is a symbolic link. Apply the patch beside the file it points to."},
        {{"pipe.pch"}, "Could not open target file pipe.bin" + notRegular},
        {{"small.pch"}, "Size of the target file small.bin(5) not match to size of needed file (44)."},
        {{"other.pch"}, "Checksum not match - either target file other.bin is already patched or is not a "
                        "destination file."},
    };
    for (const Case& c : cases) {
        const ProcessResult r = Patch(c.args);
        EXPECT_EQ(r.stderrText, Printed(c.message)) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(r.exitCode, 1);
    }
    EXPECT_EQ(Listing(dir.path()), before);

    // A target that is already the new version: refused, nothing moved.
    ASSERT_EQ(Patch({"good.pch"}).exitCode, 0);
    ExpectMessage(Patch({"good.pch"}), "Checksum not match - either target file tool.bin is already patched or is not "
                                       "a destination file.");
    EXPECT_FALSE(fs::exists(dir / "tool.bin.001"));
}

TEST_F(PatcherBinary, DamagedStreamsChangeNothing) {
    WriteWholeFile(dir / "tool.bin", kOld);
    const Bytes old = ToBytes(kOld);
    using engine::StreamForm;
    struct Case {
        const char* what;
        Bytes patch;
        const char* fault;
    } cases[] = {
        {"literal past the end", PatchBuilder(StreamForm::Typed, "tool.bin", old).Ordinary(engine::Insert, 9).Raw("ab").bytes(),
         "the command at byte 26 of the patch has literal bytes past the end of the patch data"},
        {"copy past the old end", PatchBuilder(StreamForm::Typed, "tool.bin", old).Ordinary(engine::Copy, 45).bytes(),
         "the command at byte 26 of the patch reads outside the old file"},
        {"length cut short", PatchBuilder(StreamForm::Alternating, "tool.bin", old).Raw(Bytes{0x45, 0x80}).bytes(),
         "the command at byte 26 of the patch runs past the end of the patch data"},
        {"source before the old file",
         PatchBuilder(StreamForm::Typed, "tool.bin", old).Ordinary(engine::Copy, 2).Extended(engine::Copy,
             engine::InsertFrom, 1, true, 3, 1).Ordinary(engine::Insert, 1).Raw("x").bytes(),
         "the command at byte 27 of the patch takes its source from outside the old file"},
    };
    for (const Case& c : cases) {
        WriteWholeFile(dir / "bad.pch", Text(c.patch));
        const std::set<std::string> before = Listing(dir.path());
        ExpectMessage(Patch({"bad.pch"}),
                      std::string("Patch data in file bad.pch is damaged: ") + c.fault + ".\rNothing was changed.");
        EXPECT_EQ(Listing(dir.path()), before) << c.what;
        EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), kOld) << c.what;
    }
}

// Sizes a compact patch claims, far beyond what it holds, are refused with a message
// and no crash; nothing is set aside at the claimed size before it is checked against
// the patch: the patcher runs with 1 GiB of address space, and every claim here is
// larger (the LZMA2 dictionaries, at most 64 MiB each, fit).
TEST_F(PatcherBinary, CompactClaimsBeyondThePatchAreRefusedWithinAnAddressSpaceLimit) {
    namespace ct = engine::compact::testing;
    using engine::SectionKind;
    using ct::CompactParts;
    const ct::Bytes old = ct::Range(4000, 0, 255, 13);
    const ct::Bytes neu = ct::Cat({ct::Slice(old, 2000, 4000), ToBytes("some literal bytes"), ct::Slice(old, 0, 2000)});
    const ct::Bytes good = ct::MakeCompact(old, neu, "tool.bin");
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    const auto changed = [&good](const std::function<void(CompactParts&)>& change) {
        CompactParts parts = ct::TakeApart(good);
        change(parts);
        return ct::PutTogether(parts);
    };
    const auto entry = [](CompactParts& p, SectionKind kind) -> engine::SectionEntry& {
        return p.header.sections[static_cast<std::size_t>(kind) - 1];
    };
    const std::string damaged = "Patch data in file bad.pch is damaged: ";
    const std::string unchanged = ".\rNothing was changed.";
    struct Case {
        const char* what;
        ct::Bytes patch;
        std::string message;
    } cases[] = {
        {"a new file and literals of 3 GiB",
         changed([&](CompactParts& p) {
             p.header.newSize = 3 * kGiB;
             entry(p, SectionKind::Literals).rawSize = 3 * kGiB;
         }),
         damaged + "its section of commands does not unpack as it should" + unchanged},
        {"a new file of 2^62 bytes", changed([](CompactParts& p) { p.header.newSize = std::uint64_t{1} << 62; }),
         damaged + "its section of commands does not unpack as it should" + unchanged},
        // The first version's three sections of numbers, as earlier makers wrote them.
        {"numbers of 2 GiB each",
         changed([&](CompactParts& p) {
             p.header.version = engine::kCompactVersionLzmaNumbers;
             for (SectionKind kind : {SectionKind::LiteralRuns, SectionKind::SegmentLengths, SectionKind::SegmentSources}) {
                 entry(p, kind).rawSize = 2 * kGiB;
             }
         }),
         damaged + "its section of commands does not unpack as it should" + unchanged},
        {"numbers whose sizes add up past 2^64",
         changed([&](CompactParts& p) {
             p.header.version = engine::kCompactVersionLzmaNumbers;
             entry(p, SectionKind::LiteralRuns).rawSize = ~std::uint64_t{0} - 1;
             entry(p, SectionKind::SegmentSources).rawSize = 2;
         }),
         damaged + "its sizes do not fit together" + unchanged},
        {"literals larger than the new file",
         changed([&](CompactParts& p) { entry(p, SectionKind::Literals).rawSize = 2 * kGiB; }),
         damaged + "its sizes do not fit together" + unchanged},
        {"a stream longer than the file",
         changed([&](CompactParts& p) { entry(p, SectionKind::Literals).packedSize = 2 * kGiB; }),
         damaged + "it was cut short (it ends before its packed data do)" + unchanged},
        {"commands longer than the file",
         changed([&](CompactParts& p) { entry(p, SectionKind::LiteralRuns).packedSize = std::uint64_t{1} << 62; }),
         damaged + "it was cut short (it ends before its packed data do)" + unchanged},
        {"an old file of 2^40 bytes", changed([](CompactParts& p) { p.header.oldSize = std::uint64_t{1} << 40; }),
         "Size of the target file tool.bin(4000) not match to size of needed file (1099511627776)."},
        {"an unknown codec", changed([](CompactParts& p) { p.header.codec = 2; }),
         "Patch file bad.pch needs a newer version of Patcher: it is compressed with a method that this Patcher "
         "does not know" + unchanged},
        {"a later version", changed([](CompactParts& p) { p.header.version = 9; }),
         "Patch file bad.pch needs a newer version of Patcher: it was made in a later version of the compact "
         "format" + unchanged},
    };
    WriteWholeFile(dir / "tool.bin", Text(old));
    ProgramOptions limited;
#if !defined(__SANITIZE_ADDRESS__)
    // (The sanitizers' shadow memory needs more address space than any limit allows.)
    limited.addressSpaceLimit = static_cast<long>(kGiB);
#endif
    for (const Case& c : cases) {
        WriteWholeFile(dir / "bad.pch", Text(c.patch));
        const std::set<std::string> before = Listing(dir.path());
        const ProcessResult r = RunProgram(kPatcher, {"patcher", "bad.pch"}, dir.path(), limited);
        EXPECT_EQ(r.stderrText, Printed(c.message)) << c.what;
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_EQ(Listing(dir.path()), before) << c.what;
        EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), Text(old)) << c.what;
    }
    // The limit leaves room enough to apply the patch itself.
    WriteWholeFile(dir / "good.pch", Text(good));
    EXPECT_EQ(RunProgram(kPatcher, {"patcher", "good.pch"}, dir.path(), limited).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), Text(neu));
}

TEST_F(PatcherBinary, StoredNameMustStayBesideThePatch) {
    fs::create_directory(dir / "sub");
    WriteWholeFile(dir / "victim.bin", kOld);
    WriteWholeFile(dir / "sub/victim.bin", kOld);
    for (const char* name : {"../victim.bin", "sub/victim.bin", "/etc/hostname", ".", ".."}) {
        WriteWholeFile(dir / "sub/evil.pch", TypedPatch(name));
        const std::set<std::string> before = Listing(dir.path());
        ExpectMessage(Patch({"sub/evil.pch"}), std::string("The target file name \"") + name +
                                                   "\" stored in patch file sub/evil.pch is not a plain file name."
                                                   "\rNothing was changed.");
        EXPECT_EQ(Listing(dir.path()), before) << name;
        EXPECT_EQ(Listing(dir / "sub").size(), 2u) << name;
    }
}

TEST_F(PatcherBinary, CommandLineQuotesAndSpaces) {
    // The program itself in a folder with a space, so its name is quoted on the line.
    fs::create_directory(dir / "my tools");
    fs::copy_file(kPatcher, dir / "my tools/patcher");
    fs::create_directory(dir / "my patches");
    const std::string complete = "Patch complete. Previous version of the file is renamed to ";
    struct Case {
        std::vector<std::string> args;
        const char* backup;
    } cases[] = {
        {{"my patches/fix 1.pch"}, "my patches/tool.bin.000"},            // one argument with spaces
        {{"\"my patches/fix 1.pch\""}, "my patches/tool.bin.001"},        // quotes inside it are dropped
        {{"my", "patches/fix", "1.pch"}, "my patches/tool.bin.002"},      // later arguments join the path
        {{" \"my patches/fix 1.pch\" "}, "my patches/tool.bin.003"},
    };
    WriteWholeFile(dir / "my patches/fix 1.pch", Text(PatchBuilder(engine::StreamForm::Typed, "tool.bin",
                                                                   ToBytes(kOld)).Ordinary(engine::Copy, 44).bytes()));
    WriteWholeFile(dir / "my patches/tool.bin", kOld);
    for (const Case& c : cases) {
        std::vector<std::string> argv = {dir / "my tools/patcher"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProcessResult r = RunProgram(dir / "my tools/patcher", argv, dir.path());
        ExpectMessage(r, complete + c.backup, 0);
    }
    // Nothing after a quoted program name.
    ExpectMessage(RunProgram(dir / "my tools/patcher", {dir / "my tools/patcher"}, dir.path()),
                  "No parameter filename found (must be file with patch data).");
}

TEST_F(PatcherBinary, EmptyFilesAtEitherEnd) {
    // An empty target (size 0, checksum 0) becomes literal data and a tail.
    WriteWholeFile(dir / "empty.bin", "");
    WriteWholeFile(dir / "grow.pch", Text(PatchBuilder(engine::StreamForm::Typed, "empty.bin", {})
                                               .Ordinary(engine::Insert, 3).Raw("abc").Ordinary(engine::Copy, 0)
                                               .Raw("def").bytes()));
    EXPECT_EQ(Patch({"grow.pch"}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(dir / "empty.bin"), "abcdef");

    // A patch that ends right after the old checksum makes an empty new version.
    WriteWholeFile(dir / "tool.bin", kOld);
    WriteWholeFile(dir / "wipe.pch", Text(PatchBuilder(engine::StreamForm::Alternating, "tool.bin", ToBytes(kOld)).bytes()));
    ExpectMessage(Patch({"wipe.pch"}), "Patch complete. Previous version of the file is renamed to tool.bin.000", 0);
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), "");
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin.000"), kOld);
}

TEST_F(PatcherBinary, TheNewVersionKeepsPermissionsAndOwner) {
    struct Case {
        unsigned mode;
        bool otherOwner;  // owned by another user and group (needs root)
    } cases[] = {{0755, false}, {0600, false}, {04750, false}, {0600, true}, {02755, true}};
    for (const Case& c : cases) {
        if (c.otherOwner && ::geteuid() != 0) continue;
        TempFolder folder;
        WriteWholeFile(folder / "tool.bin", kOld);
        WriteWholeFile(folder / "fix.pch", TypedPatch("tool.bin"));
        if (c.otherOwner) {
            ASSERT_EQ(::chown((folder / "tool.bin").c_str(), 12345, 23456), 0);
        }
        ASSERT_EQ(::chmod((folder / "tool.bin").c_str(), c.mode), 0);

        const ProcessResult r = Patch({"fix.pch"}, folder.path());
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_EQ(ReadWholeFile(folder / "tool.bin"), kNew);
        struct stat st {};
        ASSERT_EQ(::stat((folder / "tool.bin").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << c.mode;
        if (c.otherOwner) {
            EXPECT_EQ(st.st_uid, 12345u);
            EXPECT_EQ(st.st_gid, 23456u);
        } else {
            EXPECT_EQ(st.st_uid, ::geteuid());
        }
    }
    if (::geteuid() != 0) GTEST_SKIP() << "the cases with another owner need root";
}

TEST_F(PatcherBinary, LongTargetNames) {
    // The temporary name is cut to fit; the backup name (the target's name and ".000")
    // must fit too, so only names of up to 251 bytes can be patched, and longer ones
    // are refused with nothing changed.
    for (const std::size_t length : {235u, 236u, 251u, 252u, 255u}) {
        TempFolder folder;
        const std::string name = std::string(length - 4, 'n') + ".bin";
        WriteWholeFile(folder / name, kOld);
        WriteWholeFile(folder / "fix.pch", TypedPatch(name));
        const std::set<std::string> before = Listing(folder.path());
        const ProcessResult r = Patch({"fix.pch"}, folder.path());
        if (length <= 251) {
            ExpectMessage(r, "Patch complete. Previous version of the file is renamed to " + name + ".000", 0);
            EXPECT_EQ(ReadWholeFile(folder / name), kNew) << length;
        } else {
            ExpectMessage(r, "Could not rename current version of target file " + name + " to " + name +
                                 ".000\rCheck if it is not used currently.\rFile name too long.");
            EXPECT_EQ(Listing(folder.path()), before) << length;
        }
    }
}

TEST_F(PatcherBinary, ControlCharactersOfNamesAreShownEscaped) {
    const std::string name = "a\x1b[2Jb\rc\td.bin";
    WriteWholeFile(dir / name, "not the old file");
    WriteWholeFile(dir / "fix.pch", TypedPatch(name));
    ExpectMessage(Patch({"fix.pch"}), "Size of the target file a\\x1b[2Jb\\rc\\td.bin(16) not match to size of needed "
                                      "file (44).");
    WriteWholeFile(dir / "bad.pch", TypedPatch("\x7f/\n"));
    ExpectMessage(Patch({"bad.pch"}), "The target file name \"\\x7f/\\n\" stored in patch file bad.pch is not a plain "
                                      "file name.\rNothing was changed.");
}

TEST_F(PatcherBinary, AFileSizeLimitAndAClosedStandardError) {
    WriteWholeFile(dir / "tool.bin", kOld);
    WriteWholeFile(dir / "fix.pch", TypedPatch("tool.bin"));
    const std::set<std::string> before = Listing(dir.path());
    // ulimit -f: the new version cannot be written; said so, nothing left behind.
    ProgramOptions limited;
    limited.fileSizeLimit = 10;
    ExpectMessage(RunProgram(kPatcher, {"patcher", "fix.pch"}, dir.path(), limited),
                  "Could not write new version of target file tool.bin\rNothing was changed.\r"
                  "File too large.");
    EXPECT_EQ(Listing(dir.path()), before);
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), kOld);
    // A report nobody can read does not turn a success into a failure.
    ProgramOptions closed;
    closed.stderrClosed = true;
    EXPECT_EQ(RunProgram(kPatcher, {"patcher", "fix.pch"}, dir.path(), closed).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), kNew);
    EXPECT_EQ(RunProgram(kPatcher, {"patcher", "fix.pch"}, dir.path(), closed).exitCode, 1);
}

// The patcher stops itself while it writes the new version (a test-only hook); the
// test then sends it a signal and lets it go on.
class PatcherStopped : public PatcherBinary {
protected:
    void SetUp() override {
        WriteWholeFile(dir / "tool.bin", kOld);
        WriteWholeFile(dir / "fix.pch", TypedPatch("tool.bin"));
        before_ = Listing(dir.path());
    }
    StartedProgram StartAndWaitForTheStop() {
        const StartedProgram p =
            StartProgram(kPatcher, {"patcher", "fix.pch"}, dir.path(), {"SARVELO_TEST_STOP_AT=patcher-write"});
        int status = 0;
        EXPECT_EQ(::waitpid(p.pid, &status, WUNTRACED), p.pid);
        EXPECT_TRUE(WIFSTOPPED(status));
        return p;
    }
    std::set<std::string> before_;
};

TEST_F(PatcherStopped, SignalsDuringTheWriteChangeNothing) {
    for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}}) {
        const StartedProgram p = StartAndWaitForTheStop();
        // A temporary file holds the new version meanwhile, without a name where the
        // file system allows.
        EXPECT_LE(Listing(dir.path()).size(), before_.size() + 1) << name;
        ::kill(p.pid, signal);
        ::kill(p.pid, SIGCONT);
        const ProcessResult r = FinishProgram(p);
        EXPECT_EQ(r.exitCode, 1) << name;
        EXPECT_EQ(r.stderrText, "Patching of target file tool.bin was stopped by " + std::string(name) +
                                    ".\nNothing was changed.\n");
        EXPECT_EQ(Listing(dir.path()), before_) << name;
        EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), kOld) << name;
    }
}

TEST_F(PatcherStopped, LinesAppendedWhileItIsPatchedAreNotLost) {
    const StartedProgram p = StartAndWaitForTheStop();
    std::ofstream(dir / "tool.bin", std::ios::app) << "a line written meanwhile\n";
    ::kill(p.pid, SIGCONT);
    const ProcessResult r = FinishProgram(p);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.stderrText, "Target file tool.bin was changed or replaced by another program while it was patched.\n"
                            "The new version was not put in place.\n");
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), kOld + "a line written meanwhile\n");
    EXPECT_EQ(Listing(dir.path()), before_);
}

TEST_F(PatcherStopped, ASecondRunWaitsForTheFirstAndFindsItsWorkDone) {
    const StartedProgram first = StartAndWaitForTheStop();
    const StartedProgram second = StartProgram(kPatcher, {"patcher", "fix.pch"}, dir.path());
    // The second run waits for the lock as long as the first holds it.
    ::usleep(300000);
    int status = 0;
    EXPECT_EQ(::waitpid(second.pid, &status, WNOHANG), 0);
    ::kill(first.pid, SIGCONT);
    const ProcessResult done = FinishProgram(first);
    EXPECT_EQ(done.exitCode, 0) << done.stderrText;
    const ProcessResult late = FinishProgram(second);
    EXPECT_EQ(late.exitCode, 1);
    EXPECT_EQ(late.stderrText, "Checksum not match - either target file tool.bin is already patched or is not a "
                               "destination file.\n");
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), kNew);
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"fix.pch", "tool.bin", "tool.bin.000"}));

    // A run that waits can be stopped like one that writes.
    WriteWholeFile(dir / "tool.bin", kOld);
    std::filesystem::remove(dir / "tool.bin.000");
    const StartedProgram holder = StartAndWaitForTheStop();
    const StartedProgram waiting = StartProgram(kPatcher, {"patcher", "fix.pch"}, dir.path());
    ::usleep(300000);
    ::kill(waiting.pid, SIGTERM);
    const ProcessResult stopped = FinishProgram(waiting);
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(stopped.stderrText, "Patching of target file tool.bin was stopped by SIGTERM.\nNothing was changed.\n");
    ::kill(holder.pid, SIGCONT);
    EXPECT_EQ(FinishProgram(holder).exitCode, 0);
}

TEST_F(PatcherStopped, AKilledRunLeavesTheTargetWholeAndTheNextRunCleansUp) {
    const StartedProgram p = StartAndWaitForTheStop();
    ::kill(p.pid, SIGKILL);
    EXPECT_EQ(FinishProgram(p).exitCode, -1);
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), kOld);
    // Nothing is left where the temporary file had no name; elsewhere that file.
    const std::set<std::string> left = Listing(dir.path());
    ASSERT_LE(left.size(), before_.size() + 1);
    for (const std::string& name : left) {
        if (before_.count(name) == 0) {
            EXPECT_EQ(name.rfind(".tool.bin.patcher-", 0), 0u) << name;
        }
    }

    const ProcessResult r = Patch({"fix.pch"});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"fix.pch", "tool.bin", "tool.bin.000"}));
    EXPECT_EQ(ReadWholeFile(dir / "tool.bin"), kNew);
}

}  // namespace
}  // namespace patcher
