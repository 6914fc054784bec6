#pragma once
// sarvelo's real main form, made by its own start-up on the headless backend, in a
// temporary folder with files to name; message boxes and file dialogs answered by a
// script.
#include <gtest/gtest.h>

#include <string>

#include "maker/XMyForm.h"
#include "platform/dialogs/Testing.h"
#include "platform/display/headless/Testing.h"
#include "tests/platform/files/fault_syscalls.h"
#include "tests/platform/files/temp_folder.h"
#include "tests/platform/gdi/HandleLeakCheck.h"
#include "ui/behaviours/LibrarySession.h"

namespace maker::test {

class MakerTest : public ::testing::Test {
protected:
    MakerTest();
    ~MakerTest() override;

    // A file in the temporary folder with these bytes; its path.
    std::string File(const std::string& name, const std::string& bytes);
    // Puts a path into an edit as the Browse button does (raising its change event).
    void Type(ui::XEdit* edit, const std::string& text);
    // Fills both input edits (the proposal follows) and optionally the output.
    void Name(const std::string& oldPath, const std::string& newPath);
    // Presses "Create Patch Pattern" with Enter and runs the queue until the operation
    // is done (the quit request stays queued when it ended the program).
    void PressCreate();
    bool QuitRequested();
    void Settle() { os::testing::RunUntilIdle(); }
    std::uint32_t Pixel(int x, int y);

    os::testing::HeadlessSession session_;
    os::testing::TempFolder folder_;
    os::testing::DialogScript script_;
    os::testing::HandleLeakCheck handles_;
    ui::LibrarySession library_;
    XMyForm* form_ = nullptr;
};

}  // namespace maker::test
