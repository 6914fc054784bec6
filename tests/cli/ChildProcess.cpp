/*
 * Starts a program with fork and execv, with its standard output and error going into pipes, and
 * collects both until it exits. The Child owns the process id and the read ends. Wait reaps the
 * child once and sets pid_ to -1, and the destructor kills and reaps a child that was never waited
 * for.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cli::testing {

Child::Child(const std::string& program, const std::vector<std::string>& arguments, const ChildOptions& options) {
    int out[2];
    int err[2];
    // A failed pipe leaves pid_ at -1, so Wait returns an empty result with exit code -1.
    if (pipe2(out, O_CLOEXEC) != 0) return;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    // argv points into the strings of all, which must stay alive until execv.
    std::vector<std::string> all = {program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    int in[2] = {-1, -1};
    // If the input pipe cannot be made, the child keeps the test's own standard input.
    if (options.stdinPipe && pipe2(in, O_CLOEXEC) != 0) in[0] = in[1] = -1;

    pid_ = fork();
    if (pid_ == 0) {
        for (const std::string& e : options.environment) putenv(const_cast<char*>(e.c_str()));
        // The dup2 copies lack O_CLOEXEC, so only descriptors 0 to 2 survive execv. The input
        // pipe's write end closes at exec and in the parent, so the child reads end of file at
        // once.
        if (in[0] >= 0) dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // 126 marks a failed chdir and 127 a failed execv.
        if (!options.workingFolder.empty() && chdir(options.workingFolder.c_str()) != 0) _exit(126);
        // The child starts with the default handling of SIGXFSZ and SIGPIPE (which end
        // a program): the program must see to them itself.
        signal(SIGXFSZ, SIG_DFL);
        signal(SIGPIPE, SIG_DFL);
        if (options.fileSizeLimit >= 0) {
            const rlimit limit = {static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (pid_ < 0) {
        close(out[0]);
        close(err[0]);
    }
    if (in[0] >= 0) {
        close(in[0]);
        close(in[1]);
    }
    // The parent drops its write ends, or the pipes would never reach end of file and Wait would
    // block.
    close(out[1]);
    close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
    if (options.stderrClosed && errFd_ >= 0) {
        close(errFd_);
        errFd_ = -1;
    }
}

Child::~Child() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
}

bool Child::WaitForStop() {
    int status = 0;
    return pid_ > 0 && waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
}

ChildResult Child::Wait() {
    ChildResult result;
    if (pid_ < 0) return result;
    // Read both pipes while the child runs, so that it never blocks on a full pipe.
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = (outFd_ >= 0 ? 1 : 0) + (errFd_ >= 0 ? 1 : 0);
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int k = 0; k < 2; ++k) {
            // poll skips negative descriptors. A read of 0 or an error closes that pipe, and the
            // loop ends once both are closed.
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[k]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[k].fd);
                fds[k].fd = -1;
                --open;
            }
        }
    }
    outFd_ = errFd_ = -1;
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    pid_ = -1;
    return result;
}

ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                     const ChildOptions& options) {
    Child child(program, arguments, options);
    return child.Wait();
}

}  // namespace cli::testing
