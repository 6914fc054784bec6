// The create-patch operation: the click handler of "Create Patch Pattern". It checks
// that the output can be written, shows the working look, reads both files, runs the
// difference search with the gauge as progress, asks where the result is doubtful or
// a file would be replaced, writes the patch and ends the program.
//
// The window answers throughout: the files are read, compared, summed, searched and
// written in pieces with the message queue processed in between, and the gauge names
// each stage. Closing the window during a run stops it as Cancel does: nothing is
// written, nothing is asked, the program ends.
//
// The patch goes to a temporary file beside the output, flushed to disk and renamed
// into place only after the questions were answered Yes, so that a failed write or
// a cancel never leaves a partial file nor costs the file that was there.
#include <algorithm>
#include <string>

#include "engine/compact/CompactPatch.h"
#include "engine/creation/PatchImage.h"
#include "maker/GaugeProgress.h"
#include "maker/Messages.h"
#include "maker/Trace.h"
#include "maker/XMyForm.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/FileKind.h"
#include "platform/files/Files.h"
#include "platform/files/LastError.h"
#include "platform/window/Window.h"
#include "support/AtomicOutput.h"
#include "support/Text.h"
#include "support/WholeFileRead.h"
#include "support/WholeFiles.h"
#include "ui/controls/XCustomButton.h"
#include "ui/controls/XCustomCheckBox.h"
#include "ui/core/XApplet.h"
#include "ui/dialogs/ShowMessage.h"
#include "ui/edit/XEdit.h"

namespace maker {

using namespace ui;

namespace {

// 4 GiB: the first format's sizes are 32-bit. A compact patch takes files of any size.
constexpr std::uint64_t kSizeLimit = std::uint64_t{1} << 32;
// Compared between two looks at the window: a few milliseconds each.
constexpr std::uint32_t kPiece = 4u << 20;
// Written between two looks at the window: each piece waits for the disk to take the
// one before, which at 100 MB/s is about 10 ms.
constexpr std::uint32_t kWritePiece = 1u << 20;

// Why the output cannot be created, empty when it can. Everything that would
// only fail after the search is caught here, before anything is read: the output's
// folder can take a new file, and the name names a file there. It is asked of the
// folder rather than tried with a test file under the output's name, which would stay
// behind as an empty patch whenever removing it failed.
std::string OutputProblem(const std::string& outputPath) {
    if (outputPath.empty()) return CannotCreateOutputText(outputPath, "No name was given for it.");
    const os::FileKind kind = os::GetFileKind(outputPath);
    if (outputPath.back() == '/' || kind == os::FileKind::Folder) {
        return CannotCreateOutputText(outputPath, "It is a folder; the patch needs a file name.");
    }
    if (kind != os::FileKind::Missing && kind != os::FileKind::Regular) {
        return CannotCreateOutputText(outputPath, "It is not a regular file (a pipe, device or socket).");
    }
    if (!os::CanCreateBeside(outputPath)) return CannotCreateOutputText(outputPath, os::GetLastError());
    return std::string();
}

// One input read whole, in pieces with the gauge moving from `before`
// bytes of `total`. Reports and answers false when it cannot be read; answers false
// without a report when the run was stopped.
bool ReadInput(const std::string& path, support::ByteBlock& block, std::uint64_t& size, GaugeProgress& progress,
               std::uint64_t before, std::uint64_t total, bool anySize) {
    // Only a regular file can be read whole: a folder cannot, a pipe would block the
    // window, a device may never end.
    const os::FileKind kind = os::GetFileKind(path);
    if (kind == os::FileKind::Missing) {
        ui::ShowMessage(CannotOpenText(path, os::GetLastError()));
        return false;
    }
    if (kind != os::FileKind::Regular) {
        ui::ShowMessage(NotRegularFileText(path, kind == os::FileKind::Folder));
        return false;
    }
    const support::WholeFileResult read = support::ReadWholeFile(
        path, block, [anySize](std::uint64_t n) { return anySize || n < kSizeLimit; },
        [&](std::uint64_t done) {
            progress.ShowProgress(total, before + done);
            return !progress.Cancelled();
        });
    size = read.size;
    switch (read.error) {
    case support::WholeFileError::None: return true;
    case support::WholeFileError::Stopped: return false;
    case support::WholeFileError::CannotOpen: ui::ShowMessage(CannotOpenText(path, read.code)); return false;
    case support::WholeFileError::Refused:
    case support::WholeFileError::TooLarge: ui::ShowMessage(TooLargeText(path)); return false;
    // A file of /proc: regular, but longer than its size says.
    case support::WholeFileError::NotRegular: ui::ShowMessage(NotRegularFileText(path, false)); return false;
    default: ui::ShowMessage(CannotReadText(path, read.code)); return false;
    }
}

// The size of a file that is about to be read, for the reading gauge; 0 when unknown.
std::uint64_t SizeOf(const std::string& path) {
    support::ScopedFile file(support::OpenFileMode(path, support::OpenReadShared));
    if (!file) return 0;
    std::uint32_t high = 0;
    const std::uint32_t low = os::GetFileSize(file.get(), &high);
    return low == os::kInvalidFileSize ? 0 : (static_cast<std::uint64_t>(high) << 32 | low);
}

// Whether both files hold the same bytes, compared in pieces. nullopt when the
// run was stopped meanwhile.
std::optional<bool> SameContents(const support::ByteBlock& a, const support::ByteBlock& b, std::uint64_t size,
                                 GaugeProgress& progress) {
    progress.BeginStage(Stage::Comparing);
    for (std::uint64_t at = 0; at < size;) {
        const auto piece = static_cast<std::uint32_t>(std::min<std::uint64_t>(kPiece, size - at));
        if (!support::SameBytes(a.data() + at, b.data() + at, piece)) return false;
        at += piece;
        progress.ShowProgress(size, at);
        if (progress.Cancelled()) return std::nullopt;
    }
    return true;
}

// A Yes/No question over the form; true for Yes.
bool Ask(XMyForm* form, const std::string& question, const std::string& title, unsigned defaultButton = 0) {
    TraceEvent("question");  // the gauge waits for the user from here
    const bool yes = os::MessageBox(form->Handle, question, title, os::MB_YESNO | defaultButton) == os::IDYES;
    TraceEvent("answer");
    return yes;
}

}  // namespace

void XMyForm::CreatePatchClick(XObject*) {
    // A press that arrives while a run is starting (a quick double click, queued while
    // the first press pumps messages) must not start a second, nested run.
    if (Starting || Running) return;
    // The message loops inside the run take the quit request that closing the window
    // posts; whichever way the run ends then, the program must still end.
    struct EndsWithTheProgram {
        ~EndsWithTheProgram() {
            if (AppletTerminating) os::PostQuitMessage(0);
        }
    } endsWithTheProgram;
    Starting = true;
    ZWatch alive(this);
    CreateButton->SetDown(false);
    Applet->ProcessMessages();
    if (!alive.Alive()) return;
    if (AppletTerminating) {
        os::PostQuitMessage(0);
        return;
    }

    const std::string oldPath = OldFileEdit->Text;
    const std::string newPath = NewFileEdit->Text;
    const std::string outputPath = PatchFileEdit->Text;
    // The format is chosen as the run starts; the check box hides while it works.
    const bool compact = CompactCheck->Checked;
    if (const std::string problem = OutputProblem(outputPath); !problem.empty()) {
        Starting = false;
        ui::ShowMessage(problem);
        return;
    }
    // Writing the patch over one of its own inputs would destroy what it describes.
    if (os::SameFile(outputPath, oldPath) || os::SameFile(outputPath, newPath)) {
        Starting = false;
        ui::ShowMessage(OutputIsInputText(outputPath));
        return;
    }

    // The working look comes before the files are read, which takes seconds for large
    // ones; any stop before the search puts the idle look back.
    ShowWorkingLook();
    GaugeProgress progress(this);
    progress.BeginStage(Stage::Reading);
    Applet->ProcessMessages();  // the working look shows before the first read
    support::ByteBlock oldData;
    support::ByteBlock newData;
    std::uint64_t oldSize = 0;
    std::uint64_t newSize = 0;
    const std::uint64_t total = SizeOf(oldPath) + SizeOf(newPath);
    const bool read = ReadInput(oldPath, oldData, oldSize, progress, 0, total, compact) &&
                      ReadInput(newPath, newData, newSize, progress, oldSize, total, compact);
    if (!alive.Alive()) return;
    if (!read) {
        Starting = false;
        if (progress.Cancelled()) {
            os::PostQuitMessage(0);
            return;
        }
        ShowIdleLook();
        return;
    }
    std::optional<bool> equal = oldSize == newSize ? SameContents(oldData, newData, oldSize, progress) : false;
    if (!alive.Alive()) return;
    Starting = false;
    if (!equal) {
        os::PostQuitMessage(0);
        return;
    }
    if (*equal) {
        ShowIdleLook();
        ui::ShowMessage(EqualFilesText());
        if (!alive.Alive()) return;
    }

    Running = true;
    engine::PatchImage made;
    engine::compact::CompactPatch madeCompact;
    if (!*equal) {
        SlowWorking = SlowCheck->Checked;
        const engine::FilePair files{oldData.data(), static_cast<std::size_t>(oldSize), newData.data(),
                                     static_cast<std::size_t>(newSize)};
        if (compact) {
            madeCompact = engine::compact::MakeCompactPatch(files, newPath, progress);
        } else {
            made = engine::MakePatchImage(files, newPath, SlowWorking, nullptr, progress);
        }
        if (!alive.Alive()) return;
    }
    oldData = support::ByteBlock();
    newData = support::ByteBlock();

    // A cancelled run's image is no usable patch: nothing is written, the program ends.
    if (progress.Cancelled() || made.cancelled || madeCompact.cancelled) {
        Running = false;
        os::PostQuitMessage(0);
        return;
    }
    if (madeCompact.noMemory) {
        ui::ShowMessage(NoMemoryText());
        Running = false;
        ShowIdleLook();
        return;
    }
    // After equal contents the form looks idle: a No leaves it ready for another run
    // (there is no search to keep), and Cancel ends the program as while idle.
    auto stop = [&] {
        if (*equal) Running = false;
    };
    const std::uint64_t imageSize = compact ? madeCompact.bytes.size() : made.image ? made.image->Size() : 0;
    const std::string sizeQuestion = SizeQuestionText(imageSize, newSize);
    if (!sizeQuestion.empty() && !Ask(this, sizeQuestion, GetCaption())) return stop();
    if (!alive.Alive()) return;
    bool replace = false;
    if (support::IsExistingFile(outputPath)) {
        // Replacing a file is the choice that loses something: No is the default.
        if (!Ask(this, OverwriteQuestionText(outputPath), "Sarvelo", os::MB_DEFBUTTON2)) return stop();
        if (!alive.Alive()) return;
        replace = true;
    }

    support::AtomicOutput output(outputPath);
    const std::uint8_t* bytes = compact ? madeCompact.bytes.data() : made.image ? made.image->Memory() : nullptr;
    bool written = output.Open();
    progress.BeginStage(Stage::Writing);
    for (std::uint64_t at = 0; written && at < imageSize;) {
        const auto piece = static_cast<std::uint32_t>(std::min<std::uint64_t>(kWritePiece, imageSize - at));
        written = output.Write(bytes + at, piece);
        at += piece;
        progress.ShowProgress(imageSize, at);
        if (!alive.Alive()) return;
        if (progress.Cancelled()) {
            output.Discard();
            Running = false;
            os::PostQuitMessage(0);
            return;
        }
    }
    if (!written || !output.Commit(replace ? support::Replace::Allowed : support::Replace::Never)) {
        // The program stays open, as after any stop at this step; the file that was at
        // the output path, if any, is untouched.
        ui::ShowMessage(CannotWriteOutputText(outputPath, output.ErrorCode()));
        return stop();
    }
    os::PostQuitMessage(0);
    made.image.reset();
    Running = false;
}

}  // namespace maker
