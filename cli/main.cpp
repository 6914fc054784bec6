// sarvelo-cli OLD NEW PATCH [--slow | --best | --compact] [--force] [--quiet]
//
// Reads both files whole, makes the patch image with the same engine as the windowed
// maker and writes it through a temporary file that is renamed into place only when
// complete. Exit status: 0 written, 1 error, 2 equal files, 3 cancelled.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/AtomicOutput.h"
#include "cli/InputFile.h"
#include "cli/Interrupt.h"
#include "cli/Messages.h"
#include "cli/Options.h"
#include "cli/TerminalProgress.h"
#include "engine/creation/PatchImage.h"
#include "engine/best/BestPatch.h"
#include "engine/compact/CompactPatch.h"
#include "platform/files/FileKind.h"
#include "platform/files/LastError.h"
#include "platform/files/Process.h"
#include "support/TestStop.h"
#include "support/Text.h"
#include "support/WholeFiles.h"

namespace cli {
namespace {

int Cancelled() {
    Report("Cancelled; nothing written.");
    return ExitCancelled;
}

// What can be known about PATCH before any work: a file that is not a regular file
// (a folder, a device, a link) or that is OLD or NEW itself is never replaced, and its
// folder must take a new file. The refusal's text, or nothing.
std::optional<std::string> CheckPatchPath(const Options& options) {
    const os::FileKind kind = os::GetFileKind(options.patchPath, os::Links::DoNotFollow);
    if (kind != os::FileKind::Missing && kind != os::FileKind::Regular) return PatchNotRegularText(options.patchPath);
    for (const std::string* input : {&options.oldPath, &options.newPath}) {
        if (kind == os::FileKind::Regular && os::SameFile(options.patchPath, *input)) {
            return PatchIsInputText(options.patchPath, *input);
        }
    }
    if (!os::CanCreateBeside(options.patchPath)) return CannotCreateText(options.patchPath, os::GetLastError());
    return std::nullopt;
}

// A finished patch of either format, as the rest of the run needs it.
struct Patch {
    engine::PatchImage image;               // the first format
    engine::compact::CompactPatch compact;  // the second format
    const char* kind = "";
    bool cancelled = false;
    bool noMemory = false;

    const std::uint8_t* data() const { return image.image ? image.image->Memory() : compact.bytes.data(); }
    std::size_t size() const { return image.image ? image.image->Size() : compact.bytes.size(); }
};

Patch MakePatch(const Options& options, const engine::FilePair& files, engine::ProgressSink& progress) {
    Patch made;
    if (options.compact) {
        made.compact = engine::compact::MakeCompactPatch(files, options.newPath, progress);
        made.cancelled = made.compact.cancelled;
        made.noMemory = made.compact.noMemory;
        made.kind = "compact";
        return made;
    }
    made.image = options.best ? engine::best::MakeBestPatchImage(files, options.newPath, progress)
                              : engine::MakePatchImage(files, options.newPath, options.slow, nullptr, progress);
    made.cancelled = made.image.cancelled;
    made.kind = made.image.form == engine::StreamForm::Typed ? "typed form" : "alternating form";
    return made;
}

int Run(const Options& options) {
    // An existing patch is only replaced when asked for; the rename at the end checks
    // again, so a file that appears meanwhile is not replaced either.
    if (!options.force && support::IsExistingFile(options.patchPath)) {
        Report(ExistsText(options.patchPath));
        return ExitError;
    }
    if (std::optional<std::string> refusal = CheckPatchPath(options)) {
        Report(*refusal);
        return ExitError;
    }
    if (!InstallInterruptHandler()) {
        Report("Warning: Ctrl+C cannot be caught; an interrupted run may leave a temporary file beside " +
               options.patchPath);
    }

    std::string message;
    InputFile oldFile;
    InputFile newFile;
    // A compact patch has 64-bit sizes: files of any size the machine can hold.
    const SizeLimit limit = options.compact ? SizeLimit::None : SizeLimit::Below4GiB;
    if (!ReadInputFile(options.oldPath, oldFile, message, limit) ||
        !ReadInputFile(options.newPath, newFile, message, limit)) {
        if (InterruptRequested()) return Cancelled();
        Report(message);
        return ExitError;
    }
    if (InterruptRequested()) return Cancelled();
    if (oldFile.size == newFile.size &&
        (oldFile.size == 0 || support::SameBytes(oldFile.data(), newFile.data(), oldFile.size))) {
        Report(EqualFilesText());
        return ExitEqual;
    }

    support::StopHereForTests("cli-search");
    TerminalProgress progress(!options.quiet && isatty(STDERR_FILENO) == 1);
    const engine::FilePair files{oldFile.data(), oldFile.size, newFile.data(), newFile.size};
    const Patch made = MakePatch(options, files, progress);
    progress.Clear();
    if (made.cancelled) return Cancelled();
    if (made.noMemory) {
        Report("Not enough memory to make the patch; nothing written.");
        return ExitError;
    }
    const std::size_t imageSize = made.size();
    const std::string warning = SizeWarningText(imageSize, newFile.size);
    if (!warning.empty()) Report("Warning: " + warning);

    // Interrupted after the search but before the rename: still nothing written.
    if (InterruptRequested()) return Cancelled();
    // The temporary file only exists while the finished image is written. It is
    // removed on every way out but success.
    support::AtomicOutput output(options.patchPath);
    if (!output.Open()) {
        Report(CannotCreateText(options.patchPath, output.ErrorCode()));
        return ExitError;
    }
    support::StopHereForTests("cli-write");
    if (InterruptRequested()) return Cancelled();
    if (!output.Commit(made.data(), imageSize, options.force ? support::Replace::Allowed : support::Replace::Never)) {
        Report(CannotWriteText(options.patchPath, output.ErrorCode()));
        return ExitError;
    }
    if (output.FolderFlushError() != 0) {
        Report("Warning: the folder of " + options.patchPath + " could not be flushed to disk (error code " +
               std::to_string(output.FolderFlushError()) + ": " + std::strerror(output.FolderFlushError()) + ")");
    }
    if (!options.quiet) {
        std::fprintf(stderr, "%s: %zu bytes (%s) for %zu bytes of new file\n", options.patchPath.c_str(), imageSize,
                     made.kind, newFile.size);
    }
    return ExitWritten;
}

}  // namespace
}  // namespace cli

int main(int argc, char** argv) {
    // A file size limit or a closed standard error makes writes fail, which are then
    // reported (or, for the reports themselves, shrugged off), rather than end the
    // program before it cleans up.
    os::IgnoreWriteSignals();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    cli::Options options;
    std::string error;
    if (!cli::ParseOptions(arguments, options, error)) {
        std::fprintf(stderr, "sarvelo-cli: %s\nTry 'sarvelo-cli --help'.\n", error.c_str());
        return cli::ExitError;
    }
    if (options.help) {
        std::fputs(cli::UsageText(), stdout);
        return cli::ExitWritten;
    }
    return cli::Run(options);
}
