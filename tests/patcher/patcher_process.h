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

inline ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::string& folder) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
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
    ProcessResult result;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) result.stderrText.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace patcher::testing
