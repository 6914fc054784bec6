// patcher PATCH-FILE: applies a patch to the file it was made for.
#include "patcher/PatcherRun.h"
#include "patcher/Report.h"
#include "platform/files/Process.h"

int main(int argc, char** argv) {
    os::RecordCommandLine(argc, argv);
    const patcher::Outcome outcome = patcher::RunPatcher(os::GetCommandLine());
    patcher::ShowMessage(outcome.text);
    return outcome.ExitCode();
}
