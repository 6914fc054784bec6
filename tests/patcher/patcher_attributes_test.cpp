// What the user set on a file stays with its new version: access control lists and
// other extended attributes, and nothing ever wider than before (a folder's default
// access list does not reach a file that had none). File capabilities are not carried
// over, and the report says so. Run with the shipped patcher; access lists are set
// and read with setfacl and getfacl (package acl).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/patcher/patcher_fixtures.h"
#include "tests/patcher/patcher_process.h"

namespace patcher {
namespace {

using namespace patcher::testing;

const std::string kPatcher = PATCHER_BINARY;

// What a command printed on standard output.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[512];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// The access list of a file as getfacl shows it, without the header.
std::string AccessList(const std::string& path) { return Output("getfacl -cp '" + path + "' 2>&1"); }

class PatcherAttributes : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v setfacl >/dev/null && command -v getfacl >/dev/null") != 0) {
            GTEST_SKIP() << "setfacl and getfacl are missing (scripts/setup installs the package acl)";
        }
        WriteWholeFile(target, kOld);
        WriteWholeFile(dir / "fix.pch", TypedPatch("tool.bin"));
        if (std::system(("setfacl -m u:nobody:r '" + target + "' 2>/dev/null").c_str()) != 0) {
            GTEST_SKIP() << "the file system of " << dir.path() << " keeps no access control lists";
        }
        ::removexattr(target.c_str(), "system.posix_acl_access");
    }

    ProcessResult Patch() { return RunProgram(kPatcher, {"patcher", "fix.pch"}, dir.path()); }

    TempFolder dir;
    const std::string target = dir / "tool.bin";
};

TEST_F(PatcherAttributes, AccessListsAndAttributesStayAndNothingWidens) {
    struct Case {
        const char* what;
        const char* acl;         // setfacl -m on the target ("" for none)
        const char* folderAcl;   // setfacl -d -m on the folder ("" for none)
        unsigned mode;           // chmod before the access list
    } cases[] = {
        // The group may read, the mask would let it write: without the list, the mode's
        // group bits (the mask) would let the group write.
        {"group read, mask read-write", "u:nobody:r,g::r,m::rw", "", 0640},
        {"a named group, set-gid", "g:nogroup:rw,o::-", "", 02750},
        {"no list in a folder with a default list", "", "u:nobody:rwx,g::rwx,o::rwx", 0600},
    };
    for (const Case& c : cases) {
        WriteWholeFile(target, kOld);
        ::removexattr(target.c_str(), "system.posix_acl_access");
        ::removexattr(dir.path().c_str(), "system.posix_acl_default");
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        if (*c.acl != '\0') {
            ASSERT_EQ(std::system(("setfacl -m " + std::string(c.acl) + " '" + target + "'").c_str()), 0);
        }
        if (*c.folderAcl != '\0') {
            ASSERT_EQ(std::system(("setfacl -d -m " + std::string(c.folderAcl) + " '" + dir.path() + "'").c_str()), 0);
        }
        ASSERT_EQ(::setxattr(target.c_str(), "user.origin", "vendor", 6, 0), 0);
        const std::string acl = AccessList(target);
        struct stat before {};
        ASSERT_EQ(::stat(target.c_str(), &before), 0);

        const ProcessResult r = Patch();
        ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.stderrText;
        EXPECT_EQ(ReadWholeFile(target), kNew) << c.what;
        EXPECT_EQ(AccessList(target), acl) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        char value[16] = {};
        EXPECT_EQ(::getxattr(target.c_str(), "user.origin", value, sizeof value), 6) << c.what;
        EXPECT_STREQ(value, "vendor") << c.what;
        std::filesystem::remove(target + ".000");
    }
}

TEST_F(PatcherAttributes, FileCapabilitiesAreNotCarriedOver) {
    if (::geteuid() != 0) GTEST_SKIP() << "setting file capabilities needs root";
    // Revision 2 with the effective flag, cap_net_raw (13) permitted.
    const unsigned char caps[20] = {1, 0, 0, 2, 0, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(::setxattr(target.c_str(), "security.capability", caps, sizeof caps, 0), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0755), 0);
    const ProcessResult r = Patch();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.stderrText, "Patch complete. Previous version of the file is renamed to tool.bin.000\n"
                            "The file capabilities of the previous version were not given to the new one; set them "
                            "again (setcap) if the new version is to have them.\n");
    EXPECT_EQ(ReadWholeFile(target), kNew);
    EXPECT_LT(::getxattr(target.c_str(), "security.capability", nullptr, 0), 0);
    EXPECT_EQ(errno, ENODATA);
    EXPECT_GT(::getxattr((target + ".000").c_str(), "security.capability", nullptr, 0), 0);  // the backup keeps them
}

}  // namespace
}  // namespace patcher
