// sarvelo-cli OLD NEW PATCH [--slow | --best] [--force] [--quiet]
//
// Reads both files whole, makes the patch image with the same engine as the windowed
// maker and writes it through a temporary file that is renamed into place only when
// complete. Exit status: 0 written, 1 error, 2 equal files, 3 cancelled.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/AtomicOutput.h"
#include "cli/InputFile.h"
#include "cli/Messages.h"
#include "cli/Options.h"
#include "cli/TerminalProgress.h"
#include "engine/PatchImage.h"
#include "engine/best/BestPatch.h"
#include "support/Text.h"
#include "support/WholeFiles.h"

namespace cli {
namespace {

int Cancelled() {
    Report("Cancelled; nothing written.");
    return ExitCancelled;
}

int Run(const Options& options) {
    // An existing patch is only replaced when asked for; the rename at the end checks
    // again, so a file that appears meanwhile is not replaced either.
    if (!options.force && support::IsExistingFile(options.patchPath)) {
        Report(ExistsText(options.patchPath));
        return ExitError;
    }
    InstallInterruptHandler();

    // The temporary file is also the test that the patch's folder can be written,
    // before the work begins. It is removed on every way out but success.
    AtomicOutput output(options.patchPath);
    if (!output.Open()) {
        Report(CannotCreateText(options.patchPath));
        return ExitError;
    }

    std::string message;
    InputFile oldFile;
    InputFile newFile;
    if (!ReadInputFile(options.oldPath, oldFile, message) || !ReadInputFile(options.newPath, newFile, message)) {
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

    TerminalProgress progress(!options.quiet && isatty(STDERR_FILENO) == 1);
    const engine::FilePair files{oldFile.data(), oldFile.size, newFile.data(), newFile.size};
    const engine::PatchImage made = options.best
                                        ? engine::best::MakeBestPatchImage(files, options.newPath, progress)
                                        : engine::MakePatchImage(files, options.newPath, options.slow, nullptr, progress);
    progress.Clear();
    if (made.cancelled) return Cancelled();
    const std::uint32_t imageSize = made.image->Size();
    const std::string warning = SizeWarningText(imageSize, newFile.size);
    if (!warning.empty()) Report("Warning: " + warning);

    // Interrupted after the search but before the rename: still nothing written.
    if (InterruptRequested()) return Cancelled();
    if (!output.Commit(made.image->Memory(), imageSize, options.force ? Replace::Allowed : Replace::Never)) {
        Report(CannotWriteText(options.patchPath, output.ErrorCode()));
        return ExitError;
    }
    if (output.FolderFlushError() != 0) {
        Report("Warning: the folder of " + options.patchPath + " could not be flushed to disk (error code " +
               std::to_string(output.FolderFlushError()) + ")");
    }
    if (!options.quiet) {
        std::fprintf(stderr, "%s: %u bytes (%s form) for %zu bytes of new file\n", options.patchPath.c_str(),
                     imageSize, made.form == engine::StreamForm::Typed ? "typed" : "alternating", newFile.size);
    }
    return ExitWritten;
}

}  // namespace
}  // namespace cli

int main(int argc, char** argv) {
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
