// The create-patch operation on the real form: patches that the patcher applies,
// equal files, the size question and its threshold, the overwrite question, what a
// No, a cancel, a failed write and inputs that are not files leave behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/format/CompactReplay.h"
#include "maker/Messages.h"
#include "patcher/PatcherRun.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Window.h"
#include "tests/maker/MakerFixture.h"
#include "ui/controls/XCheckBox.h"
#include "ui/controls/XCustomButton.h"
#include "ui/controls/XGauge.h"
#include "ui/controls/XPanel.h"
#include "ui/controls/XGaugePercents.h"
#include "ui/core/XApplet.h"
#include "ui/edit/XEdit.h"

namespace maker::test {
namespace {

// The same seed always gives the same bytes, so each run of a test sees the same files; each byte
// is the low 8 bits of a 32-bit draw.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

// Sorted so the comparisons below do not depend on the order in which the directory lists its
// entries.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CreatePatchTest : public MakerTest {
protected:
    // An old file and a new one that differs in a few places: a small patch.
    void SimilarPair() {
        // 20000 random bytes. The new file changes 10 bytes in place at 5000 and inserts 14 at
        // 12000, so it is 20014 bytes and most of it matches the old file.
        old_ = RandomBytes(20000, 1);
        new_ = old_;
        new_.replace(5000, 10, "0123456789");
        new_.insert(12000, "inserted bytes");
        oldPath_ = File("app.bin", old_);
        newPath_ = File("app.new", new_);
        // Name fills both edits, whose change events propose the output path beside the new file.
        Name(oldPath_, newPath_);
    }
    std::string old_, new_, oldPath_, newPath_;
};

TEST_F(CreatePatchTest, WritesAPatchThatThePatcherApplies) {
    SimilarPair();
    // The proposal takes the new file's stem with .pch in the same folder: app.new becomes
    // app.pch, and b.bin becomes b.pch below.
    const std::string patch = folder_ / "app.pch";
    ASSERT_EQ(form_->PatchFileEdit->Text, patch);
    PressCreate();
    // A successful run ends the program, so the quit request is left waiting in the queue.
    EXPECT_TRUE(QuitRequested());
    EXPECT_FALSE(form_->Running);
    ASSERT_TRUE(std::filesystem::exists(patch));
    // The streamed message is built only when the check fails, so front() is called only on a
    // non-empty list.
    EXPECT_TRUE(script_.MessageBoxes().empty()) << script_.MessageBoxes().front().text;
    // After the run the form keeps its working look: gauge shown, button hidden and inputs
    // disabled.
    EXPECT_TRUE(form_->GaugePanel->GetVisible()) << "the working look";
    EXPECT_FALSE(form_->CreateButton->GetVisible());
    EXPECT_FALSE(form_->OldBrowseButton->GetEnabled());
    EXPECT_FALSE(form_->PatchFileEdit->GetEnabled()) << "the paths of a run cannot change under it";
    // The patch names "app.new"; the patcher finds it beside the patch, so it applies
    // to a copy of the old file under that name.
    std::filesystem::remove(newPath_);
    os::testing::WriteWholeFile(folder_ / "app.new", old_);
    // The patcher gets the quoted patch path as its command line and must leave the new bytes
    // under app.new.
    const patcher::Outcome outcome = patcher::RunPatcher("patcher \"" + patch + "\"");
    EXPECT_EQ(outcome.ExitCode(), 0) << outcome.text;
    EXPECT_TRUE(os::testing::ReadWholeFile(folder_ / "app.new") == new_);
}

TEST_F(CreatePatchTest, TheCompactCheckBoxMakesASecondFormatPatch) {
    SimilarPair();
    const std::string patch = folder_ / "app.pch";
    ASSERT_EQ(form_->PatchFileEdit->Text, patch) << "the proposed name stays .pch";
    form_->CompactCheck->SetChecked(true);
    PressCreate();
    EXPECT_TRUE(QuitRequested());
    EXPECT_TRUE(script_.MessageBoxes().empty()) << script_.MessageBoxes().front().text;
    EXPECT_FALSE(form_->CompactCheck->GetVisible()) << "hidden with the button while the patch is made";
    const std::string bytes = os::testing::ReadWholeFile(patch);
    // rfind with position 0 is a starts-with test; in this format the name follows the magic
    // directly, with no flavour byte between them as in Patch1.0.
    ASSERT_EQ(bytes.rfind(std::string("Patch2.0app.new") + '\0', 0), 0u) << "the header text names the new file";
    // For the 20014-byte new file this bound is 1000 bytes.
    EXPECT_LT(bytes.size(), new_.size() / 20) << "a few changes make a small patch";
    std::vector<std::uint8_t> out;
    std::string error;
    ASSERT_TRUE(engine::ApplyCompactToBuffer(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                             reinterpret_cast<const std::uint8_t*>(old_.data()), old_.size(), out,
                                             &error))
        << error;
    EXPECT_TRUE(std::string(out.begin(), out.end()) == new_);
}

TEST_F(CreatePatchTest, EqualFilesGiveMessage4AndAnEmptyPatch) {
    const std::string a = File("a.bin", "same bytes");
    const std::string b = File("b.bin", "same bytes");
    Name(a, b);
    // Answers are queued before the press and are taken by the message boxes in the order they
    // appear.
    script_.AnswerMessageBox(os::IDOK);
    PressCreate();
    ASSERT_EQ(script_.MessageBoxes().size(), 1u);
    EXPECT_EQ(script_.MessageBoxes()[0].text, "Old and new files are equals to each other. Patch not needed.");
    EXPECT_EQ(script_.MessageBoxes()[0].caption, "Sarvelo");
    EXPECT_TRUE(QuitRequested());
    EXPECT_TRUE(std::filesystem::exists(folder_ / "b.pch"));
    // The equal-files box only informs; the run still writes the output, with zero bytes.
    EXPECT_EQ(std::filesystem::file_size(folder_ / "b.pch"), 0u);
    EXPECT_FALSE(form_->GaugePanel->GetVisible()) << "no search, no working look";
}

TEST_F(CreatePatchTest, SizeQuestionTextsAndThreshold) {
    // The question comes only when the patch is over three quarters of the new size: 75 of 100
    // sits at the limit and gets an empty text, 76 and 80 ask, and 101 gets the greater-than text
    // instead.
    EXPECT_EQ(SizeQuestionText(75, 100), "");
    EXPECT_EQ(SizeQuestionText(76, 100), "Output patch file is over 75% size of second file. Create patch file anyway?");
    EXPECT_EQ(SizeQuestionText(80, 100), "Output patch file is over 75% size of second file. Create patch file anyway?");
    EXPECT_EQ(SizeQuestionText(101, 100), "Output patch file is greater then second file. Create patch file anyway?");
    EXPECT_EQ(SizeQuestionText(75, 101), "") << "three quarters of 101 is 75, rounded down";
    EXPECT_EQ(SizeQuestionText(0, 0), "");
}

TEST_F(CreatePatchTest, NoToTheSizeQuestionKeepsTheWorkingLookAndWritesNothing) {
    // Unrelated files: the patch is about as large as the new file.
    Name(File("x.bin", RandomBytes(4000, 2)), File("y.bin", RandomBytes(4000, 3)));
    script_.AnswerMessageBox(os::IDNO);
    PressCreate();
    ASSERT_EQ(script_.MessageBoxes().size(), 1u);
    EXPECT_NE(script_.MessageBoxes()[0].text.find("Create patch file anyway?"), std::string::npos);
    EXPECT_EQ(script_.MessageBoxes()[0].type, os::MB_YESNO);
    // No leaves the program running in its working look, and the patch is not written.
    EXPECT_FALSE(QuitRequested());
    EXPECT_TRUE(form_->Running);
    EXPECT_TRUE(form_->GaugePanel->GetVisible());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "y.pch"));
    // Focus after the No is checked with a Tab press, which must stop on Cancel.
    os::testing::PressKey(os::VK_TAB);
    Settle();
    EXPECT_EQ(form_->FocusedControl, form_->CancelButton) << "only Cancel takes input now";
    // Cancel now only sets the flag; closing the window ends the program.
    form_->CancelClick(form_->CancelButton);
    EXPECT_FALSE(ui::AppletTerminating);
    // Only the two inputs remain: a No to the size question leaves neither a patch nor any other
    // file.
    EXPECT_EQ(FilesIn(folder_.path()), (std::vector<std::string>{"x.bin", "y.bin"}));
}

TEST_F(CreatePatchTest, OverwriteQuestion) {
    SimilarPair();
    const std::string patch = folder_ / "app.pch";
    // An existing output makes the overwrite question come before anything is written.
    os::testing::WriteWholeFile(patch, "the previous patch");
    script_.AnswerMessageBox(os::IDNO);
    PressCreate();
    ASSERT_EQ(script_.MessageBoxes().size(), 1u);
    EXPECT_EQ(script_.MessageBoxes()[0].text, "File " + patch + " already exists. Overwrite?");
    EXPECT_EQ(script_.MessageBoxes()[0].type, os::MB_YESNO | os::MB_DEFBUTTON2) << "No is the default";
    EXPECT_EQ(script_.MessageBoxes()[0].owner, form_->Handle) << "over the form, not anywhere on the screen";
    EXPECT_EQ(os::testing::ReadWholeFile(patch), "the previous patch");
    EXPECT_FALSE(QuitRequested());
}

TEST_F(CreatePatchTest, OverwriteYesReplacesTheFile) {
    SimilarPair();
    const std::string patch = folder_ / "app.pch";
    os::testing::WriteWholeFile(patch, "the previous patch");
    script_.AnswerMessageBox(os::IDYES);
    PressCreate();
    EXPECT_TRUE(QuitRequested());
    EXPECT_NE(os::testing::ReadWholeFile(patch), "the previous patch");
    // With the compact box left unchecked, the written patch carries the first format's magic.
    EXPECT_EQ(os::testing::ReadWholeFile(patch).substr(0, 8), "Patch1.0");
}

TEST_F(CreatePatchTest, AFailedWriteLeavesTheOldOutputAndNoPartialFile) {
    SimilarPair();
    const std::string patch = folder_ / "app.pch";
    os::testing::WriteWholeFile(patch, "the previous patch");
    // Yes to the overwrite question, then OK to the error report.
    script_.AnswerMessageBox(os::IDYES);
    script_.AnswerMessageBox(os::IDOK);
    os::testing::Faults().writeFailsAfter = 10;  // the disk fills after 10 bytes
    PressCreate();
    ASSERT_EQ(script_.MessageBoxes().size(), 2u);
    const std::string& report = script_.MessageBoxes()[1].text;
    EXPECT_EQ(report.rfind("Can not create output file " + patch, 0), 0u) << report;
    // The report names the output path first and includes the system's text for the write error.
    EXPECT_NE(report.find("No space left on device"), std::string::npos) << report;
    EXPECT_EQ(os::testing::ReadWholeFile(patch), "the previous patch");
    // No partly written file is left beside the three files the test made.
    EXPECT_EQ(FilesIn(folder_.path()), (std::vector<std::string>{"app.bin", "app.new", "app.pch"}));
    EXPECT_FALSE(QuitRequested()) << "the program stays open";
}

TEST_F(CreatePatchTest, ACancelledRunWritesNothing) {
    SimilarPair();
    form_->Cancelled = true;  // as a Cancel press during the search leaves it
    PressCreate();
    // A cancelled run still ends the program, silently and without an output file.
    EXPECT_TRUE(QuitRequested());
    EXPECT_TRUE(script_.MessageBoxes().empty());
    EXPECT_EQ(FilesIn(folder_.path()), (std::vector<std::string>{"app.bin", "app.new"}));
}

TEST_F(CreatePatchTest, CancelDuringTheSearchOnlySetsTheFlag) {
    // Running is set by hand so that the Enter on Cancel arrives as it would during a search.
    form_->Running = true;
    form_->SetFocusedControl(form_->CancelButton);
    os::testing::PressKey(os::VK_RETURN);
    Settle();
    EXPECT_TRUE(form_->Cancelled);
    EXPECT_FALSE(ui::AppletTerminating);
    // Put back so the form is not left marked as running.
    form_->Running = false;
}

TEST_F(CreatePatchTest, InputsMustBeRegularFilesAndTheOutputNoInput) {
    const std::string fifo = folder_ / "pipe";
    // A named pipe, which exists but is not a regular file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sub = folder_ / "sub";
    std::filesystem::create_directory(sub);
    const std::string real = File("real.bin", "bytes");
    // Each case names an input that is not a regular file or does not exist, or an output that
    // equals an input or lies in a missing folder, and gives the start of the expected report.
    struct Case {
        std::string oldPath, newPath, output, expectStart;
    } cases[] = {
        {fifo, real, folder_ / "out.pch", "Cannot open file " + fifo},
        {real, sub, folder_ / "out.pch", "Cannot open file " + sub},
        {real, folder_ / "gone.bin", folder_ / "out.pch", "Cannot open file " + folder_ / "gone.bin"},
        {real, File("other.bin", "other"), real, "Can not create output file " + real},
        {real, File("third.bin", "x"), folder_ / "no-such-folder/out.pch",
         "File " + folder_ / "no-such-folder/out.pch" + " can not be created."},
    };
    for (const Case& c : cases) {
        // Set the texts past the pair check, as a user could before a file vanished.
        form_->OldFileEdit->Text = c.oldPath;
        form_->NewFileEdit->Text = c.newPath;
        form_->PatchFileEdit->Text = c.output;
        const std::size_t before = script_.MessageBoxes().size();
        script_.AnswerMessageBox(os::IDOK);
        // The click handler is called directly, because the texts were set without change events.
        form_->CreatePatchClick(form_->CreateButton);
        Settle();
        // Exactly one box per case, answered with OK, and the run must end without running on and
        // without a quit request.
        ASSERT_EQ(script_.MessageBoxes().size(), before + 1) << c.expectStart;
        EXPECT_EQ(script_.MessageBoxes().back().text.rfind(c.expectStart, 0), 0u) << script_.MessageBoxes().back().text;
        EXPECT_FALSE(form_->Running);
        EXPECT_FALSE(QuitRequested());
    }
    // Naming an input as the output must not have changed it, and no case created out.pch.
    EXPECT_EQ(os::testing::ReadWholeFile(real), "bytes");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.pch"));
}

TEST_F(CreatePatchTest, ASecondPressWhileARunStartsIsIgnored) {
    SimilarPair();
    // Two presses queued at once: the second arrives while the first pumps messages.
    form_->SetFocusedControl(form_->CreateButton);
    os::testing::PressKey(os::VK_RETURN);
    os::testing::PressKey(os::VK_RETURN);
    Settle();
    EXPECT_TRUE(QuitRequested());
    // A second run would have found the first run's app.pch and asked to overwrite it; no box
    // means the second press was ignored.
    EXPECT_TRUE(script_.MessageBoxes().empty()) << "no second run asking to overwrite the first one's patch";
}

// The idle look: a run can be started again from here.
void ExpectIdle(XMyForm* form) {
    // Each check covers state a later press depends on: the two flags, the gauge, the button and
    // the enabled inputs.
    EXPECT_FALSE(form->Running);
    EXPECT_FALSE(form->Starting);
    EXPECT_FALSE(form->GaugePanel->GetVisible());
    EXPECT_TRUE(form->CreateButton->GetVisible());
    EXPECT_TRUE(form->OldBrowseButton->GetEnabled());
    EXPECT_TRUE(form->PatchFileEdit->GetEnabled());
}

TEST_F(CreatePatchTest, AnOutputThatCannotBeWrittenIsRefusedBeforeAnythingIsRead) {
    SimilarPair();
    const std::string sub = folder_ / "sub";
    std::filesystem::create_directory(sub);
    struct Case {
        std::string output, reason;
    };
    // Each case is refused with the same opening text plus a reason after a \r, and the form
    // returns to idle so the next case can press again; the numbered reasons carry the errno value
    // and its system text.
    std::vector<Case> cases = {
        {"", "No name was given for it."},
        {sub, "It is a folder; the patch needs a file name."},
        {sub + "/", "It is a folder; the patch needs a file name."},
        {folder_ / "missing/app.pch", "Error code 2 (No such file or directory)"},
        {oldPath_ + "/app.pch", "Error code 20 (Not a directory)"},
    };
    const std::string locked = folder_ / "locked";
    std::filesystem::create_directory(locked);
    ::chmod(locked.c_str(), 0500);
    if (::geteuid() != 0) cases.push_back({locked + "/app.pch", "Error code 13 (Permission denied)"});  // root may write anywhere
    for (const Case& c : cases) {
        form_->PatchFileEdit->SetText(c.output);
        script_.AnswerMessageBox(os::IDOK);
        const std::size_t before = script_.MessageBoxes().size();
        PressCreate();
        ASSERT_EQ(script_.MessageBoxes().size(), before + 1) << c.output;
        const os::testing::MessageBoxCall& box = script_.MessageBoxes().back();
        EXPECT_EQ(box.text, "File " + c.output + " can not be created. Check if volume can be accessed for write.\r" + c.reason);
        EXPECT_EQ(box.owner, form_->Handle);
        EXPECT_FALSE(QuitRequested());
        ExpectIdle(form_);
    }
    ::chmod(locked.c_str(), 0700);
    // The form is usable: a good name makes the patch.
    form_->PatchFileEdit->SetText(folder_ / "good.pch");
    // The last refusal left the form idle, so this press runs the whole operation with a good
    // name.
    PressCreate();
    EXPECT_TRUE(QuitRequested());
    // The patch exists and starts with the first format's magic, so the earlier refusals left
    // nothing stuck.
    EXPECT_EQ(os::testing::ReadWholeFile(folder_ / "good.pch").substr(0, 8), "Patch1.0");
}

TEST_F(CreatePatchTest, AnInputThatCannotBeReadPutsTheIdleLookBack) {
    SimilarPair();
    form_->NewFileEdit->Text = folder_ / "vanished.bin";  // past the pair check, as if deleted meanwhile
    script_.AnswerMessageBox(os::IDOK);
    PressCreate();
    ASSERT_EQ(script_.MessageBoxes().size(), 1u);
    EXPECT_EQ(script_.MessageBoxes()[0].text.rfind("Cannot open file " + folder_ / "vanished.bin", 0), 0u);
    // An input that fails to open must still leave every idle check true.
    ExpectIdle(form_);
}

TEST_F(CreatePatchTest, AfterEqualFilesAndNoCreateStartsTheOperationAgain) {
    const std::string a = File("a.bin", "same bytes");
    const std::string b = File("b.bin", "same bytes");
    Name(a, b);
    // An existing b.pch makes the equal-files run ask about overwriting after its message.
    os::testing::WriteWholeFile(folder_ / "b.pch", "kept");
    script_.AnswerMessageBox(os::IDOK);  // equal files
    script_.AnswerMessageBox(os::IDNO);  // overwrite b.pch? No
    PressCreate();
    ASSERT_EQ(script_.MessageBoxes().size(), 2u);
    EXPECT_EQ(os::testing::ReadWholeFile(folder_ / "b.pch"), "kept");
    EXPECT_FALSE(QuitRequested());
    // No to the overwrite leaves the form idle, not in the working look.
    ExpectIdle(form_);
    script_.AnswerMessageBox(os::IDOK);
    script_.AnswerMessageBox(os::IDYES);
    PressCreate();
    // The equal-files box and the overwrite question come again, two boxes on top of the first
    // two.
    ASSERT_EQ(script_.MessageBoxes().size(), 4u) << "the second press ran the operation again";
    EXPECT_TRUE(QuitRequested());
    // Yes this time: the equal files give a zero-length patch in place of the kept text.
    EXPECT_EQ(std::filesystem::file_size(folder_ / "b.pch"), 0u);
}

// Closes the window as the user does, once the gauge names a stage that starts with
// `stage`: the display reports the close while the run looks at it between its pieces.
class CloseAtStage {
public:
    CloseAtStage(XMyForm* form, std::string stage) : form_(form), stage_(std::move(stage)) {
        // The test clock passes one unit on every read, and the hook below runs each time the
        // display is polled.
        os::testing::Clock().PassOnEveryRead(1);
        os::testing::WhenPolled([this] {
            // Acts once, and only after the gauge panel shows and its text starts with the wanted
            // stage, so the close lands during that stage.
            if (closed_ || !form_->GaugePanel->GetVisible() || form_->Gauge->Text.rfind(stage_, 0) != 0) return;
            closed_ = true;
            os::testing::UserCloses(form_->Handle);
        });
    }
    ~CloseAtStage() {
        // The hook captures this, so it is removed before the object goes; the clock step is reset
        // as well.
        os::testing::WhenPolled(nullptr);
        os::testing::Clock().PassOnEveryRead(0);
    }
    bool closed_ = false;

private:
    XMyForm* form_;
    std::string stage_;
};

TEST_F(CreatePatchTest, ClosingTheWindowWhileTheFilesAreReadStopsTheRun) {
    // Unrelated files: the patch would be larger than the new file, which asks a
    // question at the end of a run that was not stopped.
    Name(File("x.bin", RandomBytes(12 << 20, 4)), File("y.bin", RandomBytes(12 << 20, 5)));
    CloseAtStage closer(form_, "Reading files");
    PressCreate();
    EXPECT_TRUE(closer.closed_) << "the working look came before the files were read";
    EXPECT_TRUE(QuitRequested());
    // A stopped run asks no size question and writes no patch.
    EXPECT_TRUE(script_.MessageBoxes().empty()) << script_.MessageBoxes().front().text;
    EXPECT_EQ(FilesIn(folder_.path()), (std::vector<std::string>{"x.bin", "y.bin"}));
}

TEST_F(CreatePatchTest, ClosingTheWindowDuringThePassStopsTheSearch) {
    const std::string oldPath = File("x.bin", RandomBytes(12 << 20, 4));
    const std::string newPath = File("y.bin", RandomBytes(12 << 20, 5));
    Name(oldPath, newPath);
    // Closes at the first pass's gauge text instead, after the files have been read.
    CloseAtStage closer(form_, "Pass 1:");
    PressCreate();
    EXPECT_TRUE(closer.closed_);
    EXPECT_TRUE(QuitRequested());
    EXPECT_TRUE(script_.MessageBoxes().empty()) << script_.MessageBoxes().front().text;
    // Only the two inputs remain; the stopped search writes nothing.
    EXPECT_EQ(FilesIn(folder_.path()), (std::vector<std::string>{"x.bin", "y.bin"}));
}

}  // namespace
}  // namespace maker::test
