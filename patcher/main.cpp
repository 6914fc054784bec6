// patcher PATCH-FILE: applies a patch to the file it was made for.
#include "patcher/PatcherRun.h"
#include "patcher/Report.h"
#include "platform/files/Process.h"

int main(int argc, char** argv) {
    os::RecordCommandLine(argc, argv);
    // A file size limit or a closed standard error makes writes fail, which the run
    // reports (or, for its report itself, shrugs off), rather than end the program.
    os::IgnoreWriteSignals();
    const patcher::Outcome outcome = patcher::RunPatcher(os::GetCommandLine());
    patcher::ShowMessage(outcome.text);
    return outcome.ExitCode();
}
