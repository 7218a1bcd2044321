// Verify's worker processes on POSIX: a fork of this process, which already holds the run's list and
// catalogues, handing its verdicts back through a pipe.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

#include "tools/mpk/VerifyWorkerProcess.h"
#include "tools/mpk/WriteAll.h"

namespace mpk {

namespace {

std::string ReadAll(int fd) {
    std::string bytes;
    char chunk[65536];
    for (;;) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return bytes;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

// In the child: checks the share, hands the verdicts back and ends without running the parent's exit work.
// Whatever goes wrong ends it with 1, and the parent checks the share again.
[[noreturn]] void RunWorker(const CheckShare& check, std::size_t begin, std::size_t end, int fd) {
    bool sent = false;
    try {
        std::vector<FileVerdict> verdicts;
        std::vector<std::size_t> folders;
        check(begin, end, verdicts, folders);
        std::string wire = VerdictsToWire(verdicts, folders);
        sent = WriteAll(fd, wire.data(), wire.size());
    } catch (const std::exception&) {
        sent = false;
    }
    _exit(sent ? 0 : 1);
}

}  // namespace

void StartWorkerProcess(std::size_t, std::size_t begin, std::size_t end, const CheckShare& check,
                        WorkerProcess& worker) {
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunWorker(check, begin, end, fds[1]);
    }
    // The parent keeps only the reading end, so that the pipe ends when the worker does.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    worker.process = pid;
    worker.pipe = fds[0];
}

bool FinishWorkerProcess(WorkerProcess& worker, std::string& wire) {
    if (worker.process < 0) {
        return false;
    }
    wire = ReadAll(static_cast<int>(worker.pipe));
    close(static_cast<int>(worker.pipe));
    int status = 0;
    while (waitpid(static_cast<pid_t>(worker.process), &status, 0) < 0 && errno == EINTR) {
    }
    worker = WorkerProcess{};
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunShareIfAskedTo(std::size_t, const CheckShare&) {}

}  // namespace mpk
