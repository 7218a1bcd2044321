#include "tools/mpk/VerifyWorkers.h"

#include "platform/system/Processors.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <functional>
#include <thread>

#include "tools/mpk/WriteAll.h"

namespace mpk {

namespace {

constexpr unsigned kMaxWorkers = 8;
// Below this many files per process, starting the process costs more than it saves.
constexpr std::size_t kFilesPerWorker = 64;

struct Worker {
    std::size_t begin = 0;
    std::size_t end = 0;
    pid_t pid = -1;
    int fd = -1;
};

// Checks [begin, end) of the run's list and appends the verdicts, and the indexes that name folders, in
// order.
using CheckShare = std::function<void(std::size_t begin, std::size_t end, std::vector<FileVerdict>& verdicts,
                                      std::vector<std::size_t>& folders)>;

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
[[noreturn]] void RunWorker(const CheckShare& check, const Worker& worker, int fd) {
    bool sent = false;
    try {
        std::vector<FileVerdict> verdicts;
        std::vector<std::size_t> folders;
        check(worker.begin, worker.end, verdicts, folders);
        std::string wire = VerdictsToWire(verdicts, folders);
        sent = WriteAll(fd, wire.data(), wire.size());
    } catch (const std::exception&) {
        sent = false;
    }
    _exit(sent ? 0 : 1);
}

void StartWorker(const CheckShare& check, Worker& worker) {
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunWorker(check, worker, fds[1]);
    }
    // The parent keeps only the reading end, so that the pipe ends when the worker does.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    worker.pid = pid;
    worker.fd = fds[0];
}

// Collects a worker's verdicts and folders; false when it did not hand back a whole list of its own share.
bool FinishWorker(Worker& worker, std::vector<FileVerdict>& verdicts, std::vector<std::size_t>& folders) {
    if (worker.pid < 0) {
        return false;
    }
    std::string bytes = ReadAll(worker.fd);
    close(worker.fd);
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::vector<FileVerdict> share;
    std::vector<std::size_t> shareFolders;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !VerdictsFromWire(bytes, share, shareFolders)) {
        return false;
    }
    const auto inShare = [&worker](std::size_t index) { return index >= worker.begin && index < worker.end; };
    for (std::size_t i = 0; i < share.size(); ++i) {
        bool inOrder = i == 0 || share[i - 1].index < share[i].index;
        if (!inOrder || !inShare(share[i].index)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < shareFolders.size(); ++i) {
        bool inOrder = i == 0 || shareFolders[i - 1] < shareFolders[i];
        if (!inOrder || !inShare(shareFolders[i])) {
            return false;
        }
    }
    verdicts.insert(verdicts.end(), share.begin(), share.end());
    folders.insert(folders.end(), shareFolders.begin(), shareFolders.end());
    return true;
}

// Runs `check` over [0, count) in `workers` child processes (1: in this process only), appending in order.
void CheckInWorkers(std::size_t count, const CheckShare& check, unsigned workers,
                    std::vector<FileVerdict>& verdicts, std::vector<std::size_t>& folders) {
    if (workers <= 1) {
        check(0, count, verdicts, folders);
        return;
    }
    std::vector<Worker> shares(workers);
    for (unsigned i = 0; i < workers; ++i) {
        shares[i].begin = count * i / workers;
        shares[i].end = count * (i + 1) / workers;
        StartWorker(check, shares[i]);
    }
    for (Worker& worker : shares) {
        if (!FinishWorker(worker, verdicts, folders)) {
            check(worker.begin, worker.end, verdicts, folders);
        }
    }
}

}  // namespace

unsigned WorkerCount(unsigned jobs, std::size_t fileCount) {
    std::size_t wanted = jobs;
    if (jobs == 0) {
        wanted = std::min<std::size_t>({static_cast<std::size_t>(platform::system::UsableProcessorCount()),
                                        kMaxWorkers, fileCount / kFilesPerWorker});
    }
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min(wanted, fileCount)));
}

void CheckMissionFilesInWorkers(const std::vector<MissionInput>& files, const CatalogueSet* catalogues,
                                unsigned workers, std::vector<FileVerdict>& verdicts) {
    std::vector<std::size_t> noFolders;
    CheckInWorkers(
        files.size(),
        [&](std::size_t begin, std::size_t end, std::vector<FileVerdict>& into, std::vector<std::size_t>&) {
            CheckMissionFiles(files, begin, end, catalogues, into);
        },
        workers, verdicts, noFolders);
}

void CheckMissionArgumentsInWorkers(const std::vector<std::string>& arguments, const CatalogueSet* catalogues,
                                    unsigned workers, std::vector<FileVerdict>& verdicts,
                                    std::vector<std::size_t>& folders) {
    CheckInWorkers(
        arguments.size(),
        [&](std::size_t begin, std::size_t end, std::vector<FileVerdict>& into,
            std::vector<std::size_t>& found) {
            CheckMissionArguments(arguments, begin, end, catalogues, into, found);
        },
        workers, verdicts, folders);
}

}  // namespace mpk
