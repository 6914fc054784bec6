#pragma once
// What the user set on the old version that the new one must have too: owner and
// group (where the process may set them), the extended attributes (access control
// lists among them) and the permission bits. The new version is a new file, so all of
// it is given to it anew, in an order that never lets anyone reach it who could not
// reach the old one: it is made readable by its creator only (mode 0600), then gets
// its owner, its attributes, and only last its permission bits.
#include "platform/files/FileKind.h"
#include "platform/files/Files.h"

namespace patcher {

struct CarriedRights {
    bool ok = false;
    int error = 0;                    // when not ok: why
    bool capabilitiesLeft = false;    // the old version had file capabilities; the new one has none
};

// Gives `to` (the new version, created 0600 by this process) the rights of `from`
// (the old version, open, with `fromStatus`).
//
// File capabilities ("security.capability") are not carried: they grant privileges to
// the program in the file, and the new version's bytes came from the patch, which may
// come from someone less trusted than whoever runs the patcher. (The kernel drops
// them too whenever a file's contents are written.) The caller says so in its report.
//
// Where the owner or group cannot be kept (a process without the privilege), the new
// file keeps the one it was made with; then the group gets no more than others had
// and the set-id bit of what changed is dropped, so that nobody gains access through
// the other group or runs the program as another user.
CarriedRights CarryRights(os::FileHandle from, const os::FileStatus& fromStatus, os::FileHandle to);

}  // namespace patcher
