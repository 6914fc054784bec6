// The patcher's whole run with each call of the system call seam failing in turn, for
// every error it can return. After each run the target holds its old or its new
// version, the backup holds the old one beside a new one, nothing else is left in the
// folder, only a finished run reports success, and a failure names the file and why.
// The quick sweep (EIO and ENOSPC) runs with the unit tests; tests/sweeps/run sets
// SARVELO_FULL_SWEEPS=1 for every error.
#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <set>
#include <string>

#include "patcher/PatcherRun.h"
#include "tests/patcher/patcher_fixtures.h"
#include "tests/platform/files/fault_sweep.h"

namespace patcher {
namespace {

using namespace patcher::testing;
using os::testing::ArmFault;
using os::testing::Faults;
using os::testing::kShortTransfer;

struct Variant {
    const char* name;
    bool alternating;
    bool noHardLinks;  // the old version is renamed to its backup name instead
    bool inPieces;     // reads and writes move a few bytes at a time, so that many of them fail in turn
    bool attributes;   // the target has an access control list and an attribute of its own
};

// An access list as the kernel keeps it: owner rw, user 65534 r, group r, mask rw, others r.
std::string AccessList() {
    std::string acl;
    const auto le = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) acl += static_cast<char>(v >> (8 * i));
    };
    le(2, 4);
    const std::uint32_t entries[][3] = {{1, 6, 0xFFFFFFFF}, {2, 4, 65534}, {4, 4, 0xFFFFFFFF},
                                        {0x10, 6, 0xFFFFFFFF}, {0x20, 4, 0xFFFFFFFF}};
    for (const auto& e : entries) {
        le(e[0], 2);
        le(e[1], 2);
        le(e[2], 4);
    }
    return acl;
}

std::string Attribute(const std::string& path, const char* name) {
    char value[256];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? std::string() : std::string(value, static_cast<std::size_t>(n));
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One run under the fault; "" when every rule held.
std::string RunAndCheck(const Variant& v, std::int64_t call, int error) {
    TempFolder dir;
    const std::string target = dir / "tool.bin";
    const std::string patch = dir / "fix.pch";
    WriteWholeFile(target, kOld);
    WriteWholeFile(patch, v.alternating ? AlternatingPatch("tool.bin") : TypedPatch("tool.bin"));
    const std::string acl = AccessList();
    if (v.attributes && (::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
                         ::setxattr(target.c_str(), "user.origin", "vendor", 6, 0) != 0)) {
        return "attributes cannot be set here";
    }

    ArmFault(call, error);
    Faults().linkUnsupported = v.noHardLinks;
    if (v.inPieces) Faults().readChunk = Faults().writeChunk = 16;
    const Outcome o = RunPatcher("patcher " + patch);
    Faults().failCall = -1;  // the checks below read through the standard library, not the seam

    const std::set<std::string> names = Listing(dir.path());
    const std::string now = ReadWholeFile(target);
    const bool complete = o.message == Message::Complete;
    if (complete != (o.ExitCode() == 0)) return "exit status " + std::to_string(o.ExitCode());
    if (!names.count("tool.bin")) return "the target's name is gone";
    if (now == kNew) {
        if (!complete) return "the new version is in place but the run failed: " + o.text;
        if (ReadWholeFile(target + ".000") != kOld) return "the backup does not hold the old version";
        if (names != std::set<std::string>{"fix.pch", "tool.bin", "tool.bin.000"}) return "files left behind";
        if (v.attributes && (Attribute(target, "system.posix_acl_access") != acl ||
                             Attribute(target, "user.origin") != "vendor")) {
            return "the new version lost the access list or the attribute";
        }
    } else if (now == kOld) {
        if (complete) return "reported complete with the old version in place";
        if (names != std::set<std::string>{"fix.pch", "tool.bin"}) return "files left behind";
    } else {
        return "the target holds neither version";
    }
    // Interruptions and partial transfers are retried, never a reason to give up.
    if ((error == EINTR || error == kShortTransfer) && !complete) return "gave up: " + o.text;
    if (!complete) {
        if (!Contains(o.text, target) && !Contains(o.text, patch)) return "the message names no file: " + o.text;
        // Without hard links a rename the file system cannot do without replacing
        // (EINVAL) falls back on a link, whose own failure is then the reason.
        const bool fallbackFailed = v.noHardLinks && error == EINVAL && Contains(o.text, std::strerror(EPERM));
        if (!Contains(o.text, std::strerror(error)) && !fallbackFailed) return "the message gives no reason: " + o.text;
    }
    return {};
}

TEST(PatcherFaultSweep, EveryCallFailingLeavesOldOrNewAndSaysWhy) {
    const bool full = os::testing::FullSweeps();
    const Variant variants[] = {
        {"typed", false, false, false, false},
        {"alternating", true, false, false, false},
        {"typed without hard links", false, true, false, false},
        {"alternating without hard links", true, true, false, false},
        {"typed in pieces", false, false, true, false},
        {"alternating in pieces, no hard links", true, true, true, false},
        {"typed with an access list and an attribute", false, false, false, true},
    };
    std::int64_t points = 0;
    for (const Variant& v : variants) {
        const os::testing::SweepFigures f =
            os::testing::SweepFaults([&](std::int64_t call, int error) { return RunAndCheck(v, call, error); }, full);
        points += f.points;
        std::cout << "patcher fault sweep (" << (full ? "full" : "quick") << "), " << v.name << ": " << f.calls
                  << " calls, " << f.points << " points, " << f.failures.size() << " failures\n";
        EXPECT_GT(f.calls, 0) << v.name;
        for (const std::string& failure : f.failures) ADD_FAILURE() << v.name << ": " << failure;
    }
    std::cout << "patcher fault sweep: " << points << " (call, error) points in all\n";
}

}  // namespace
}  // namespace patcher
