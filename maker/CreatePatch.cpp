// The create-patch operation: the click handler of "Create Patch Pattern". It checks
// that the output can be written, reads both files whole, shows the working look,
// runs the difference search with the gauge as progress, asks where the result is
// doubtful or a file would be replaced, writes the patch and ends the program.
//
// The patch goes to a temporary file beside the output, flushed to disk and renamed
// into place only after the questions were answered Yes, so that a failed write or
// a cancel never leaves a partial file nor costs the file that was there.
#include <string>

#include "engine/creation/PatchImage.h"
#include "maker/GaugeProgress.h"
#include "maker/Messages.h"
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

constexpr std::uint64_t kSizeLimit = std::uint64_t{1} << 32;  // 4 GiB: the format's sizes are 32-bit

// The output's folder can take a new file. It is asked of the folder rather
// than tried with a test file under the output's name, which would stay behind as an
// empty patch whenever removing it failed.
bool OutputCanBeCreated(const std::string& outputPath) {
    return support::IsExistingFile(outputPath) || os::CanCreateBeside(outputPath);
}

// One input read whole. Reports and answers false when it cannot be.
bool ReadInput(const std::string& path, support::ByteBlock& block, std::uint64_t& size) {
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
    const support::WholeFileResult read =
        support::ReadWholeFile(path, block, [](std::uint64_t n) { return n < kSizeLimit; });
    size = read.size;
    switch (read.error) {
    case support::WholeFileError::None: return true;
    case support::WholeFileError::CannotOpen: ui::ShowMessage(CannotOpenText(path, read.code)); return false;
    case support::WholeFileError::Refused:
    case support::WholeFileError::TooLarge: ui::ShowMessage(TooLargeText(path)); return false;
    // A file of /proc: regular, but longer than its size says.
    case support::WholeFileError::NotRegular: ui::ShowMessage(NotRegularFileText(path, false)); return false;
    default: ui::ShowMessage(CannotReadText(path, read.code)); return false;
    }
}

// A Yes/No question without an owner window; true for Yes.
bool Ask(const std::string& question, const std::string& title) {
    return os::MessageBox(os::Hwnd{}, question, title, os::MB_YESNO) == os::IDYES;
}

}  // namespace

void XMyForm::CreatePatchClick(XObject*) {
    // A press that arrives while a run is starting (a quick double click, queued while
    // the first press pumps messages) must not start a second, nested run.
    if (Starting || Running) return;
    Starting = true;
    ZWatch alive(this);
    CreateButton->SetDown(false);
    Applet->ProcessMessages();
    if (!alive.Alive()) return;

    const std::string oldPath = OldFileEdit->Text;
    const std::string newPath = NewFileEdit->Text;
    const std::string outputPath = PatchFileEdit->Text;
    if (!OutputCanBeCreated(outputPath)) {
        const int error = os::GetLastError();
        Starting = false;
        ui::ShowMessage(CannotCreateOutputText(outputPath, error));
        return;
    }
    // Writing the patch over one of its own inputs would destroy what it describes.
    if (os::SameFile(outputPath, oldPath) || os::SameFile(outputPath, newPath)) {
        Starting = false;
        ui::ShowMessage(OutputIsInputText(outputPath));
        return;
    }
    support::ByteBlock oldData;
    support::ByteBlock newData;
    std::uint64_t oldSize = 0;
    std::uint64_t newSize = 0;
    if (!ReadInput(oldPath, oldData, oldSize) || !ReadInput(newPath, newData, newSize)) {
        Starting = false;
        return;
    }
    Starting = false;

    const bool equal = oldSize == newSize && (oldSize == 0 || support::SameBytes(oldData.data(), newData.data(),
                                                                                static_cast<std::uint32_t>(oldSize)));
    if (equal) ui::ShowMessage(EqualFilesText());
    if (!alive.Alive()) return;

    Running = true;
    engine::PatchImage made;
    if (!equal) {
        SlowWorking = SlowCheck->Checked;
        ShowWorkingLook();
        GaugeProgress progress(this);
        const engine::FilePair files{oldData.data(), static_cast<std::size_t>(oldSize), newData.data(),
                                     static_cast<std::size_t>(newSize)};
        made = engine::MakePatchImage(files, newPath, SlowWorking, nullptr, progress);
        if (!alive.Alive()) return;
    }
    oldData = support::ByteBlock();
    newData = support::ByteBlock();

    // A cancelled run's image is no usable patch: nothing is written, the program ends.
    if (Cancelled || made.cancelled) {
        Running = false;
        os::PostQuitMessage(0);
        return;
    }
    const std::uint32_t imageSize = made.image ? made.image->Size() : 0;
    const std::string sizeQuestion = SizeQuestionText(imageSize, newSize);
    if (!sizeQuestion.empty() && !Ask(sizeQuestion, GetCaption())) return;
    if (!alive.Alive()) return;
    bool replace = false;
    if (support::IsExistingFile(outputPath)) {
        if (!Ask(OverwriteQuestionText(outputPath), "Sarvelo")) return;
        if (!alive.Alive()) return;
        replace = true;
    }

    support::AtomicOutput output(outputPath);
    const std::uint8_t* bytes = made.image ? made.image->Memory() : nullptr;
    static const std::uint8_t kNothing = 0;
    if (!output.Open() ||
        !output.Commit(bytes != nullptr ? bytes : &kNothing, imageSize,
                       replace ? support::Replace::Allowed : support::Replace::Never)) {
        // The program stays open, as after any stop at this step; the file that was at
        // the output path, if any, is untouched.
        ui::ShowMessage(CannotWriteOutputText(outputPath, output.ErrorCode()));
        return;
    }
    os::PostQuitMessage(0);
    made.image.reset();
    Running = false;
}

}  // namespace maker
