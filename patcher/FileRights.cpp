#include "patcher/FileRights.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/files/ExtendedAttributes.h"
#include "platform/files/LastError.h"

namespace patcher {

namespace {

constexpr const char* kCapabilities = "security.capability";

bool StartsWith(const std::string& s, const char* head) { return s.rfind(head, 0) == 0; }

// Attributes a process may or may not be allowed to set (security labels, trusted
// attributes need privileges). Losing those is not a failure; losing an access
// control list or a user's own attribute is.
bool MayBeRefused(const std::string& name, int error) {
    const bool privileged = StartsWith(name, "security.") || StartsWith(name, "trusted.");
    return privileged && (error == EPERM || error == EACCES || error == ENOTSUP);
}

CarriedRights Failed(int error) {
    CarriedRights r;
    r.error = error;
    return r;
}

// The extended attributes of `from` onto `to`, and none that `from` lacks (a new file
// may have taken an access control list from its folder's default).
CarriedRights CarryAttributes(os::FileHandle from, os::FileHandle to) {
    CarriedRights result;
    std::vector<std::string> names;
    if (!os::ListAttributes(from, names)) return Failed(os::GetLastError());
    for (const std::string& name : names) {
        if (name == kCapabilities) {
            result.capabilitiesLeft = true;
            continue;
        }
        std::string value;
        if (!os::GetAttribute(from, name, value)) {
            if (os::GetLastError() == ENODATA) continue;  // removed meanwhile
            return Failed(os::GetLastError());
        }
        if (!os::SetAttribute(to, name, value) && !MayBeRefused(name, os::GetLastError())) {
            return Failed(os::GetLastError());
        }
    }
    std::vector<std::string> now;
    if (!os::ListAttributes(to, now)) return Failed(os::GetLastError());
    for (const std::string& name : now) {
        if (std::find(names.begin(), names.end(), name) != names.end() || name == kCapabilities) continue;
        if (!os::RemoveAttribute(to, name) && os::GetLastError() != ENODATA && !MayBeRefused(name, os::GetLastError())) {
            return Failed(os::GetLastError());
        }
    }
    result.ok = true;
    return result;
}

}  // namespace

CarriedRights CarryRights(os::FileHandle from, const os::FileStatus& fromStatus, os::FileHandle to) {
    os::AccessRights rights{fromStatus.mode, fromStatus.owner, fromStatus.group};
    if (!os::SetOwner(to, rights)) return Failed(os::GetLastError());
    os::FileStatus made;
    if (!os::GetFileStatus(to, made)) return Failed(os::GetLastError());
    if (made.group != fromStatus.group) {
        rights.mode &= ~static_cast<unsigned>(S_ISGID);
        rights.mode = (rights.mode & ~070u) | (rights.mode & 070u & (rights.mode & 07u) << 3);
    }
    if (made.owner != fromStatus.owner) rights.mode &= ~static_cast<unsigned>(S_ISUID);

    CarriedRights result = CarryAttributes(from, to);
    if (!result.ok) return result;
    // Last, so that neither a change of owner nor an access control list (which
    // rewrites the permission bits) can clear the set-id bits.
    if (!os::SetMode(to, rights.mode)) return Failed(os::GetLastError());
    return result;
}

}  // namespace patcher
