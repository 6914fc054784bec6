#pragma once
// Running a program as a child process and collecting what it printed.
#include <sys/types.h>

#include <string>
#include <vector>

namespace cli::testing {

struct ChildOptions {
    std::string workingFolder;       // empty: the test's own
    long fileSizeLimit = -1;         // RLIMIT_FSIZE in bytes for the child; -1: unchanged
    std::vector<std::string> environment;  // "NAME=value" added to the child's environment
    bool stdinPipe = false;          // standard input is an (empty) pipe instead of the test's own
    bool stderrClosed = false;       // standard error is a pipe nobody reads: writes to it fail (EPIPE)
};

struct ChildResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

class Child {
public:
    Child(const std::string& program, const std::vector<std::string>& arguments, const ChildOptions& options = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid_; }
    // Waits until the child has stopped itself (SIGSTOP); false when it ended instead.
    bool WaitForStop();
    // Waits for the end and reads both outputs.
    ChildResult Wait();

private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
};

ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                     const ChildOptions& options = {});

}  // namespace cli::testing
