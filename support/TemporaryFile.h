#pragma once
// The temporary file in which a program writes a whole new file before it takes the
// name of the old one. Where the file system allows, it has no name while it is
// written (O_TMPFILE), so that a program killed meanwhile leaves nothing; it gets a
// name only for the moment before its rename. Elsewhere it is named at once:
//   stem + 6 random characters + ".tmp"
// and one that a killed run left is removed by the next run with the same stem. The
// file is locked while it is open, so that such a cleanup never takes the file of a
// run that is still working.
#include <string>

#include "platform/files/Files.h"
#include "platform/files/Folder.h"

namespace support {

// The stem of the temporary names for a file named `name`: "." + name + tag, where a
// name too long to leave room for the rest (names have at most 255 bytes) is cut and
// ends in "~" and 8 hexadecimal digits of a hash of the whole name.
std::string TemporaryStem(const std::string& name, const std::string& tag);

class TemporaryFile {
public:
    // In `folder`, which must outlive it.
    TemporaryFile(const os::Folder& folder, std::string stem);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates the file for writing with `mode` less the umask, only the creator able
    // to reach it. False with the last error set.
    bool Create(unsigned mode);

    os::FileHandle file() const { return file_; }
    // Its name in the folder; empty while it has none.
    const std::string& name() const { return name_; }

    // Gives an unnamed file its name; a named one keeps it. False with the last error set.
    bool GiveName();

    // Puts the file under `to`, replacing what is there in one step (it is given a name
    // first if it has none). False with the last error set; the file keeps its own name.
    bool ReplaceOver(const std::string& to);
    // Puts the file under `to` unless something is there (EEXIST).
    bool MoveTo(const std::string& to);

    // Closes the file once it is in place; a late error of the close comes back here
    // (false, with the last error set).
    bool Close();
    // Closes the file and removes the name it still has. Nothing is left of it.
    void Discard();

private:
    const os::Folder& folder_;
    std::string stem_;
    std::string name_;
    os::FileHandle file_ = os::kInvalidFile;
};

// Removes the temporary files with this stem that runs killed before left in the
// folder: regular files of the effective user, with no other name, that no running
// program holds locked.
void RemoveLeftovers(const os::Folder& folder, const std::string& stem);

}  // namespace support
