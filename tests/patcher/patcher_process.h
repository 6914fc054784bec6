#pragma once
// Runs a program in a folder with the given arguments and collects its standard error
// and exit status.
#include <sys/wait.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace patcher::testing {

struct ProcessResult {
    int exitCode = -1;  // -1 when the program did not exit normally
    std::string stderrText;
};

// A program started and not yet waited for.
struct StartedProgram {
    pid_t pid = -1;
    int stderrFd = -1;
};

// Starts the program with `environment` ("NAME=value") added to the test's own.
inline StartedProgram StartProgram(const std::string& program, const std::vector<std::string>& args,
                                   const std::string& folder, const std::vector<std::string>& environment = {}) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const std::string& e : environment) ::putenv(const_cast<char*>(e.c_str()));
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        // Without a display the patcher prints its report, which is what is checked.
        ::unsetenv("DISPLAY");
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

// Reads what the program printed and waits for its end.
inline ProcessResult FinishProgram(const StartedProgram& started) {
    const pid_t pid = started.pid;
    ProcessResult result;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(started.stderrFd, buffer, sizeof buffer)) > 0) {
        result.stderrText.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(started.stderrFd);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

inline ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::string& folder) {
    return FinishProgram(StartProgram(program, args, folder));
}

}  // namespace patcher::testing
