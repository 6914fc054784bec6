/*
 * Builds each report the patcher shows as an Outcome: a Message code with its English text. Every
 * file name in it goes through ShownName, and lines are broken with a lone carriage return. The
 * appenders at the end take an existing outcome and add one more line to its text while keeping
 * its code, so they can be stacked on any report.
 */
#include "patcher/Messages.h"

#include <cstring>
#include <string>

namespace patcher {

namespace {

// A line break inside a message.
constexpr const char* CR = "\r";

// Sizes are unsigned: a file of 3 GiB must not print as a negative number.
std::string Unsigned(std::uint64_t value) { return std::to_string(value); }

}  // namespace

// Printable bytes are kept, including every byte of 0x80 and above, so UTF-8 names pass through
// unchanged. CR, LF and tab become their C escapes, and any other control byte or DEL becomes \x
// with two lowercase hex digits: byte 0x1B gives \x1b.
std::string ShownName(const std::string& name) {
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            static const char kHex[] = "0123456789abcdef";
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
        }
    }
    return shown;
}

Outcome NoParameter() {
    return {Message::NoParameter, "No parameter filename found (must be file with patch data)."};
}

Outcome PatchNotFound(const std::string& patchPath) {
    return {Message::PatchNotFound, "File " + ShownName(patchPath) + " not found."};
}

Outcome CannotOpenPatch(const std::string& patchPath) {
    return {Message::CannotOpenPatch, "Cannot open file " + ShownName(patchPath)};
}

Outcome NoPatchData(const std::string& patchPath) {
    return {Message::NoPatchData, "No patch data in file " + ShownName(patchPath)};
}

Outcome PatchTooLarge(const std::string& patchPath) {
    return {Message::PatchTooLarge, "Too large source file " + ShownName(patchPath)};
}

// Takes no path; the patch openers return it when a header is refused or is not of their format.
Outcome NotPatchFile() {
    return {Message::NotPatchFile, "This is not patch file (must be made with Sarvelo v1.0)"};
}

Outcome TargetNotFound() {
    return {Message::TargetNotFound,
            "Target file not found. Must either match name, stored in patch itself or to match its extention "
            "(having the same name as file with patch data)."};
}

Outcome CannotOpenTarget(const std::string& target) {
    return {Message::CannotOpenTarget, "Could not open target file " + ShownName(target)};
}

// Both sizes print as unsigned decimals right after the name. Target a.bin of 100 bytes against
// 120 gives "a.bin(100) not match to size of needed file (120)."
Outcome SizeMismatch(const std::string& target, std::uint64_t targetSize, std::uint64_t oldSize) {
    return {Message::SizeMismatch, "Size of the target file " + ShownName(target) + "(" + Unsigned(targetSize) +
                                       ") not match to size of needed file (" + Unsigned(oldSize) + ")."};
}

Outcome ChecksumMismatch(const std::string& target) {
    return {Message::ChecksumMismatch, "Checksum not match - either target file " + ShownName(target) +
                                           " is already patched " + "or is not a destination file."};
}

// The backup's name is the shown target name, a dot and the extension: data.bin with bak gives
// data.bin.bak. CannotCreate, Complete and WriteFailed build it the same way.
Outcome CannotRename(const std::string& target, const std::string& backupExtension) {
    const std::string t = ShownName(target);
    return {Message::CannotRename, "Could not rename current version of target file " + t + " to " + t + "." +
                                       backupExtension + CR + "Check if it is not used currently."};
}

// The text only announces the attempt to rename the backup back; whether that attempt worked is
// reported elsewhere or not at all.
Outcome CannotCreate(const std::string& target, const std::string& backupExtension) {
    const std::string t = ShownName(target);
    return {Message::CannotCreate, "Could not create new version of target file " + t + CR +
                                       "Will now try to rename " + t + "." + backupExtension + " back to " + t + CR +
                                       "If this will fail, rename it manually."};
}

Outcome Complete(const std::string& target, const std::string& backupExtension) {
    return {Message::Complete,
            "Patch complete. Previous version of the file is renamed to " + ShownName(target) + "." + backupExtension};
}

// The stored name is escaped too, so control bytes in a patch's header show as escapes in the
// report.
Outcome BadTargetName(const std::string& patchPath, const std::string& name) {
    return {Message::BadTargetName, "The target file name \"" + ShownName(name) + "\" stored in patch file " +
                                        ShownName(patchPath) + " is not a plain file name." + CR +
                                        "Nothing was changed."};
}

// The fault goes after "is damaged: " as given and is followed by a period, so callers pass it
// without one, as HeaderFault's texts are.
Outcome DamagedStream(const std::string& patchPath, const std::string& fault) {
    return {Message::DamagedStream, "Patch data in file " + ShownName(patchPath) + " is damaged: " + fault + "." + CR +
                                        "Nothing was changed."};
}

Outcome NeedsNewerPatcher(const std::string& patchPath, const std::string& why) {
    return {Message::NeedsNewerPatcher, "Patch file " + ShownName(patchPath) + " needs a newer version of Patcher: " +
                                            why + "." + CR + "Nothing was changed."};
}

Outcome AlreadyPatched(const std::string& target) {
    return {Message::AlreadyPatched, "Target file " + ShownName(target) +
                                         " is already the new version that the patch makes." + CR +
                                         "Nothing was changed."};
}

Outcome OutOfMemory(const std::string& path) {
    return {Message::OutOfMemory, "Not enough memory to read file " + ShownName(path) + CR + "Nothing was changed."};
}

// Each state of the old version has its own Message code. BackupOnly leaves the switch and reaches
// the last return, which tells the user to rename the backup by hand.
Outcome WriteFailed(const std::string& target, const std::string& backupExtension, OldVersion old) {
    const std::string t = ShownName(target);
    const std::string head = "Could not write new version of target file " + t + CR;
    switch (old) {
    case OldVersion::Untouched: return {Message::WriteFailedUntouched, head + "Nothing was changed."};
    case OldVersion::InPlace: return {Message::WriteFailedRestored, head + "Its previous version is back in place."};
    case OldVersion::AlsoBackedUp:
        return {Message::WriteFailedTwoNames, head + "Its previous version is in place, and also under " + t + "." +
                                                  backupExtension + "."};
    case OldVersion::BackupOnly: break;
    }
    return {Message::WriteFailedKept,
            head + "Its previous version stays under " + t + "." + backupExtension + CR + "Rename it back manually."};
}

// signalName is appended as given, without ShownName.
Outcome Interrupted(const std::string& target, const char* signalName) {
    return {Message::Interrupted, "Patching of target file " + ShownName(target) + " was stopped by " + signalName +
                                      "." + CR + "Nothing was changed."};
}

Outcome TargetChanged(const std::string& target) {
    return {Message::TargetChanged, "Target file " + ShownName(target) +
                                        " was changed or replaced by another program while it was patched." + CR +
                                        "The new version was not put in place."};
}

// An error of zero adds nothing; any other adds a line with strerror's text and a period.
Outcome WithReason(Outcome outcome, int error) {
    if (error != 0) outcome.text += std::string(CR) + std::strerror(error) + ".";
    return outcome;
}

// Takes the outcome by value and returns it, so calls nest, as in
// SymbolicLink(CannotOpenTarget(t)).
Outcome SymbolicLink(Outcome outcome) {
    outcome.text += std::string(CR) + "It is a symbolic link. Apply the patch beside the file it points to.";
    return outcome;
}

Outcome FolderIsLink(Outcome outcome) {
    outcome.text += std::string(CR) + "Its folder is a symbolic link. Apply the patch in the folder it points to.";
    return outcome;
}

Outcome NotRegularFile(Outcome outcome) {
    outcome.text += std::string(CR) + "It is not a regular file (a pipe, a device, a folder, or a file of unknown size).";
    return outcome;
}

Outcome ChangedWhileRead(Outcome outcome) {
    outcome.text += std::string(CR) + "It changed while it was read; nothing was changed.";
    return outcome;
}

// The line for a CarriedRights with capabilitiesLeft set; the code of the outcome is kept.
Outcome CapabilitiesNotCarried(Outcome outcome) {
    outcome.text += std::string(CR) +
                    "The file capabilities of the previous version were not given to the new one; "
                    "set them again (setcap) if the new version is to have them.";
    return outcome;
}

}  // namespace patcher
