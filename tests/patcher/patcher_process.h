#pragma once
// Runs a program in a folder with the given arguments and collects its standard error
// and exit status.
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <signal.h>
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

struct ProgramOptions {
    std::vector<std::string> environment;  // "NAME=value" added to the test's own
    long fileSizeLimit = -1;               // RLIMIT_FSIZE in bytes (ulimit -f); -1: unchanged
    long addressSpaceLimit = -1;           // RLIMIT_AS in bytes (ulimit -v); -1: unchanged
    bool stderrClosed = false;             // standard error is a pipe nobody reads
    uid_t user = 0;                        // 0: the test's own; else run as this user and group
    gid_t group = 0;                       // (the test is root then)
};

inline StartedProgram StartProgram(const std::string& program, const std::vector<std::string>& args,
                                   const std::string& folder, const ProgramOptions& options) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const std::string& e : options.environment) ::putenv(const_cast<char*>(e.c_str()));
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        // The program starts with the default handling of SIGXFSZ and SIGPIPE (which end
        // it); it must see to them itself.
        ::signal(SIGXFSZ, SIG_DFL);
        ::signal(SIGPIPE, SIG_DFL);
        if (options.fileSizeLimit >= 0) {
            const rlimit limit = {static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.addressSpaceLimit >= 0) {
            const rlimit limit = {static_cast<rlim_t>(options.addressSpaceLimit),
                                  static_cast<rlim_t>(options.addressSpaceLimit)};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        if (options.user != 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(options.group) != 0 || ::setuid(options.user) != 0)) {
            ::_exit(125);
        }
        // Without a display the patcher prints its report, which is what is checked.
        ::unsetenv("DISPLAY");
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (options.stderrClosed) {
        ::close(pipeFds[0]);
        return {pid, -1};
    }
    return {pid, pipeFds[0]};
}

// Starts the program with `environment` ("NAME=value") added to the test's own.
inline StartedProgram StartProgram(const std::string& program, const std::vector<std::string>& args,
                                   const std::string& folder, const std::vector<std::string>& environment = {}) {
    ProgramOptions options;
    options.environment = environment;
    return StartProgram(program, args, folder, options);
}

// Reads what the program printed and waits for its end.
inline ProcessResult FinishProgram(const StartedProgram& started) {
    const pid_t pid = started.pid;
    ProcessResult result;
    char buffer[4096];
    ssize_t n;
    while (started.stderrFd >= 0 && (n = ::read(started.stderrFd, buffer, sizeof buffer)) > 0) {
        result.stderrText.append(buffer, static_cast<std::size_t>(n));
    }
    if (started.stderrFd >= 0) ::close(started.stderrFd);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

inline ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::string& folder, const ProgramOptions& options = {}) {
    return FinishProgram(StartProgram(program, args, folder, options));
}

}  // namespace patcher::testing
