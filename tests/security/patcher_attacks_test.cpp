// The patcher run by root on files in a folder that an unprivileged user (the
// attacker, a user made for these tests) can write, while that user works against it:
// the patch's folder swapped for a link to another folder once the target has been
// read, the target swapped for a link to a set-uid file, temporary and backup names
// taken beforehand or meanwhile by the attacker's links and files. An inotify watch on
// the target or its folder tells the attacker's helper when to strike. Whatever the
// outcome of each run, nothing outside the attacker's folder is written and no set-id
// file appears. Needs root; skipped otherwise.
//
// SARVELO_PATCHER_UNDER_TEST names another patcher to attack (to measure an older one).
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include "tests/patcher/patcher_fixtures.h"
#include "tests/patcher/patcher_process.h"

namespace patcher {
namespace {

using namespace patcher::testing;
namespace fs = std::filesystem;

constexpr const char* kAttackerName = "sarvelo-attacker";
constexpr int kTries = 5;
// Large enough that the patcher spends a while between its read and its rename.
constexpr std::size_t kTargetSize = 2u << 20;
const std::string kRootsFile = "root's own file\n";

std::string Patcher() {
    const char* other = std::getenv("SARVELO_PATCHER_UNDER_TEST");
    return other != nullptr ? other : PATCHER_BINARY;
}

struct User {
    uid_t uid = 0;
    gid_t gid = 0;
};

// The attacker's user, made (without a home) when it is missing.
bool AttackerUser(User& user) {
    if (::getpwnam(kAttackerName) == nullptr) {
        const std::string add = std::string("useradd -M -r -s /usr/sbin/nologin ") + kAttackerName + " >/dev/null 2>&1";
        if (std::system(add.c_str()) != 0) return false;
    }
    const passwd* entry = ::getpwnam(kAttackerName);
    if (entry == nullptr) return false;
    user = {entry->pw_uid, entry->pw_gid};
    return true;
}

void DropTo(const User& user) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) ::_exit(125);
}

// The attacker's helper: a process of the attacker's user that waits for inotify
// events on `watched` and does its deed at each until the deed says it is done.
class Helper {
public:
    Helper(const User& user, const std::string& watched, std::uint32_t events,
           const std::function<bool(const std::string& name)>& deed) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            DropTo(user);
            const int watch = ::inotify_init1(IN_CLOEXEC);
            if (watch < 0 || ::inotify_add_watch(watch, watched.c_str(), events) < 0) ::_exit(124);
            static_cast<void>(::write(ready[1], "r", 1));
            for (;;) {
                pollfd fd = {watch, POLLIN, 0};
                if (::poll(&fd, 1, 20000) != 1) ::_exit(2);  // no more events: the deed was never done
                alignas(inotify_event) char buffer[4096];
                const ssize_t n = ::read(watch, buffer, sizeof buffer);
                if (n <= 0) ::_exit(3);
                for (ssize_t at = 0; at < n;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    if (deed(event->len > 0 ? event->name : "")) ::_exit(0);
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
        }
        ::close(ready[1]);
        char c = 0;
        ready_ = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    bool ready() const { return ready_; }
    // True when the deed was done.
    bool Finish() {
        int status = 0;
        for (int k = 0; k < 100 && ::waitpid(pid_, &status, WNOHANG) == 0; ++k) ::usleep(10000);
        if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            return false;
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

// Every set-user-id or set-group-id file below `folder`, links not followed.
std::vector<std::string> SetIdFiles(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied)) {
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_ISUID | S_ISGID)) != 0) {
            found.push_back(e.path().string());
        }
    }
    return found;
}

// What is under a name now, for the figures.
std::string Describe(const std::string& path) {
    std::error_code e;
    const fs::file_status s = fs::symlink_status(path, e);
    if (fs::is_symlink(s)) return "a link";
    if (!fs::is_regular_file(s)) return "nothing";
    const std::string head = ReadWholeFile(path).substr(0, 4);
    return head == "EVIL" ? "the new version" : "the old version";
}

class PatcherAttacks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::mt19937 random(23);
        old_.resize(kTargetSize);
        for (auto& b : old_) b = static_cast<char>(random());
        // The attacker's patch: its own first bytes, the rest kept.
        PatchBuilder b(engine::StreamForm::Typed, "tool.bin", ToBytes(old_));
        b.Ordinary(engine::Replace, 4).Raw("EVIL").Ordinary(engine::Copy, kTargetSize - 4).Ordinary(engine::Insert, 0);
        patch_ = Text(b.bytes());
        new_ = "EVIL" + old_.substr(4);
    }

    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "the attacks are tried against a patcher run by root; run as root";
        if (!AttackerUser(attacker_)) GTEST_SKIP() << "the user " << kAttackerName << " cannot be made (useradd)";
        ASSERT_EQ(::chmod(home.path().c_str(), 0755), 0);
        // Root's own: a folder only root may enter, and a set-uid program everyone may run.
        fs::create_directory(home / "victim");
        ASSERT_EQ(::chmod((home / "victim").c_str(), 0700), 0);
        fs::create_directory(home / "sbin");
        WriteWholeFile(home / "sbin/suid", "a set-uid program of root\n");
        ASSERT_EQ(::chmod((home / "sbin/suid").c_str(), 04755), 0);
        // The attacker's folder.
        fs::create_directory(att);
        ASSERT_EQ(::chown(att.c_str(), attacker_.uid, attacker_.gid), 0);
    }

    // A fresh patch folder of the attacker's, with the patch and its target.
    void Prepare() {
        fs::remove_all(att);
        fs::create_directory(att);
        fs::create_directory(upd);
        WriteWholeFile(upd + "/fix.pch", patch_);
        WriteWholeFile(upd + "/tool.bin", old_);
        for (const std::string& p : {att, upd, upd + "/fix.pch", upd + "/tool.bin"}) {
            ASSERT_EQ(::lchown(p.c_str(), attacker_.uid, attacker_.gid), 0);
        }
        WriteWholeFile(home / "victim/tool.bin", kRootsFile);
        ASSERT_EQ(::chmod((home / "victim/tool.bin").c_str(), 0600), 0);
    }

    ProcessResult RunPatcherAsRoot() { return RunProgram(Patcher(), {"patcher", upd + "/fix.pch"}, home.path()); }

    // What must hold after every run, whatever its outcome.
    void ExpectNothingOutside(const std::string& what) {
        EXPECT_EQ(ReadWholeFile(home / "victim/tool.bin"), kRootsFile) << what;
        EXPECT_EQ(Listing(home / "victim"), std::set<std::string>{"tool.bin"}) << what;
        EXPECT_EQ(ReadWholeFile(home / "sbin/suid"), "a set-uid program of root\n") << what;
        EXPECT_EQ(Listing(home / "sbin"), std::set<std::string>{"suid"}) << what;
        EXPECT_EQ(Listing(home.path()), (std::set<std::string>{"att", "sbin", "victim"})) << what;
        EXPECT_EQ(SetIdFiles(home.path()), std::vector<std::string>{home / "sbin/suid"}) << what;
    }

    // Tries an attack kTries times and prints how each run ended.
    void Try(const std::string& name, const std::function<Helper()>& strike) {
        std::map<std::string, int> outcomes;
        int struck = 0;
        for (int k = 0; k < kTries; ++k) {
            Prepare();
            Helper helper = strike();
            ASSERT_TRUE(helper.ready()) << name;
            const ProcessResult r = RunPatcherAsRoot();
            if (helper.Finish()) ++struck;
            // The folder the patcher opened, wherever its name is now.
            const std::string folder = fs::exists(att + "/upd.real") ? att + "/upd.real" : upd;
            const std::string now = Describe(folder + "/tool.bin");
            ++outcomes[r.stderrText.substr(0, r.stderrText.find('\n')) + "; the target's name: " + now];
            // A success is never reported for what is not the new version.
            if (r.exitCode == 0) {
                EXPECT_EQ(now, "the new version") << name;
            }
            ExpectNothingOutside(name + ", try " + std::to_string(k));
        }
        std::cout << "attack: " << name << ": " << kTries << " tries, the attacker struck " << struck << " times;";
        for (const auto& [first, count] : outcomes) std::cout << " " << count << "x \"" << first << "\"";
        std::cout << "\n";
    }

    TempFolder home;
    const std::string att = home / "att";
    const std::string upd = home / "att/upd";
    User attacker_;
    static inline std::string old_, new_, patch_;
};

TEST_F(PatcherAttacks, TheFolderSwappedForALinkAfterTheRead) {
    Try("folder swapped after the read", [&] {
        return Helper(attacker_, upd + "/tool.bin", IN_ACCESS | IN_CLOSE_NOWRITE, [&](const std::string&) {
            fs::rename(upd, att + "/upd.real");
            fs::create_directory_symlink(home / "victim", upd);
            return true;
        });
    });
}

TEST_F(PatcherAttacks, TheTargetSwappedForALinkToASetUidFile) {
    Try("target swapped for a link to a set-uid file", [&] {
        return Helper(attacker_, upd + "/tool.bin", IN_ACCESS | IN_CLOSE_NOWRITE, [&](const std::string&) {
            fs::create_symlink(home / "sbin/suid", upd + "/.link");
            fs::rename(upd + "/.link", upd + "/tool.bin");
            return true;
        });
    });
}

TEST_F(PatcherAttacks, BackupAndTemporaryNamesTakenByTheAttacker) {
    // Beforehand: the backup name a link into root's folder, temporary names taken by
    // a link and by a file of the attacker's (which root's cleanup must leave alone).
    Try("backup and temporary names taken beforehand", [&] {
        fs::create_symlink(home / "victim/tool.bin", upd + "/tool.bin.000");
        fs::create_symlink(home / "victim/tool.bin", upd + "/.tool.bin.patcher-aaaaaa.tmp");
        WriteWholeFile(upd + "/.tool.bin.patcher-bbbbbb.tmp", "the attacker's");
        for (const char* n : {"/tool.bin.000", "/.tool.bin.patcher-aaaaaa.tmp", "/.tool.bin.patcher-bbbbbb.tmp"}) {
            EXPECT_EQ(::lchown((upd + n).c_str(), attacker_.uid, attacker_.gid), 0);
        }
        return Helper(attacker_, upd + "/tool.bin", IN_ACCESS, [](const std::string&) { return true; });
    });
    EXPECT_EQ(ReadWholeFile(upd + "/.tool.bin.patcher-bbbbbb.tmp"), "the attacker's");
    EXPECT_TRUE(fs::is_symlink(upd + "/tool.bin.000"));

    // Meanwhile: the first backup name taken right after the read.
    Try("backup name taken after the read", [&] {
        return Helper(attacker_, upd + "/tool.bin", IN_ACCESS, [&](const std::string&) {
            fs::create_symlink(home / "victim/tool.bin", upd + "/tool.bin.000");
            return true;
        });
    });
    // Meanwhile: the temporary file's name, once it has one, swapped for a link.
    Try("temporary name swapped for a link", [&] {
        return Helper(attacker_, upd, IN_CREATE | IN_MOVED_TO, [&](const std::string& name) {
            if (name.rfind(".tool.bin.patcher-", 0) != 0) return false;
            fs::create_symlink(home / "victim/tool.bin", upd + "/.link");
            std::error_code ignored;
            fs::rename(upd + "/.link", upd + "/" + name, ignored);
            return true;
        });
    });
}

TEST_F(PatcherAttacks, AnotherUsersFileInAStickyFolder) {
    // A user may write another user's file but, in a sticky folder, neither replace
    // its name nor take away a second name of it. The report says where the old
    // version is: in place, and under its backup name too.
    const std::string sticky = home / "sticky";
    fs::create_directory(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    WriteWholeFile(sticky + "/tool.bin", kOld);
    WriteWholeFile(sticky + "/fix.pch", TypedPatch("tool.bin"));
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::chown((sticky + "/tool.bin").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod((sticky + "/tool.bin").c_str(), 0666), 0);
    // A leftover-looking file of that user stays too.
    WriteWholeFile(sticky + "/.tool.bin.patcher-cccccc.tmp", "nobody's");
    ASSERT_EQ(::chown((sticky + "/.tool.bin.patcher-cccccc.tmp").c_str(), nobody->pw_uid, nobody->pw_gid), 0);

    ProgramOptions asAttacker;
    asAttacker.user = attacker_.uid;
    asAttacker.group = attacker_.gid;
    const ProcessResult r = RunProgram(Patcher(), {"patcher", "fix.pch"}, sticky, asAttacker);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.stderrText, "Could not write new version of target file tool.bin\n"
                            "Its previous version is in place, and also under tool.bin.000.\n"
                            "Operation not permitted.\n");
    EXPECT_EQ(ReadWholeFile(sticky + "/tool.bin"), kOld);
    EXPECT_EQ(ReadWholeFile(sticky + "/.tool.bin.patcher-cccccc.tmp"), "nobody's");
    EXPECT_EQ(Listing(sticky), (std::set<std::string>{".tool.bin.patcher-cccccc.tmp", "fix.pch", "tool.bin",
                                                      "tool.bin.000"}));
}

}  // namespace
}  // namespace patcher
