#pragma once
// The file a patch is applied to, once found: the folder that holds it, opened once,
// its name there, and the file itself, open for reading and locked. Every later step
// goes through the folder and the open file, never through the path again, so that
// a folder or file swapped for another (or for a link) meanwhile cannot redirect the
// work. The lock keeps other runs of the patcher away from the file from before it is
// read until its new version has taken its name.
#include <optional>
#include <string>

#include "patcher/Messages.h"
#include "platform/files/FileKind.h"
#include "platform/files/Files.h"
#include "platform/files/Folder.h"

namespace patcher {

// The outcome of a look at the target.
enum class Look {
    Same,       // as it was
    Different,  // changed, replaced or gone
    Failed,     // the look itself failed (the last error says why)
};

struct TargetFile {
    std::string path;      // as the user gave it, for the reports
    os::Folder folder;
    std::string name;      // its name in the folder
    os::FileHandle file;   // open for reading and locked, once Open succeeded
    os::FileStatus status; // taken under the lock, before the read

    TargetFile() = default;
    ~TargetFile();
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    // Opens the file at `targetPath` in `targetFolder`, the folder of that path opened
    // once: never through a symbolic link, only a regular file. Then takes the lock, waiting while another run holds it;
    // when that run has meanwhile put a new version under the name, the new version is
    // opened instead. The report when it cannot (a signal ending the wait among them).
    std::optional<Outcome> Open(const std::string& targetPath, os::Folder targetFolder);

    // Same while the file has the size and modification time it had when it was read;
    // with `statusToo`, also the same status change time (its rights, its names).
    Look Unchanged(bool statusToo = false) const;

    // Same when `entry` in the folder is the opened file itself (not a link to it, not
    // another file); Different also when there is no such entry.
    Look Names(const std::string& entry) const;
    // The same for another open file of the folder.
    Look Names(const std::string& entry, os::FileHandle other) const;
};

}  // namespace patcher
