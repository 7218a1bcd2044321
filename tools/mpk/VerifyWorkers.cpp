#include "tools/mpk/VerifyWorkers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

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

// What a worker hands back: the two counts, then the report text.
struct TallyHeader {
    uint64_t failed;
    uint64_t withSlotProblems;
};

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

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

// In the child: checks the share, hands the result back and ends without running the parent's exit work.
[[noreturn]] void RunWorker(const std::vector<std::string>& files, const Worker& worker,
                            const CatalogueSet* catalogues, int fd) {
    std::string report;
    VerifyTally tally = CheckMissionFiles(files, worker.begin, worker.end, catalogues, report);
    TallyHeader header{tally.failed, tally.withSlotProblems};
    bool sent = WriteAll(fd, reinterpret_cast<const char*>(&header), sizeof header) &&
                WriteAll(fd, report.data(), report.size());
    _exit(sent ? 0 : 1);
}

void StartWorker(const std::vector<std::string>& files, Worker& worker, const CatalogueSet* catalogues) {
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunWorker(files, worker, catalogues, fds[1]);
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

// Collects a worker's result; false when it did not hand back a whole one.
bool FinishWorker(Worker& worker, VerifyTally& tally, std::string& report) {
    if (worker.pid < 0) {
        return false;
    }
    std::string bytes = ReadAll(worker.fd);
    close(worker.fd);
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.size() < sizeof(TallyHeader)) {
        return false;
    }
    TallyHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    tally.failed += header.failed;
    tally.withSlotProblems += header.withSlotProblems;
    report.append(bytes, sizeof header, std::string::npos);
    return true;
}

}  // namespace

unsigned WorkerCount(unsigned jobs, std::size_t fileCount) {
    std::size_t wanted = jobs;
    if (jobs == 0) {
        unsigned processors = std::max(1u, std::thread::hardware_concurrency());
        wanted = std::min<std::size_t>({processors, kMaxWorkers, fileCount / kFilesPerWorker});
    }
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min(wanted, fileCount)));
}

VerifyTally CheckMissionFilesInWorkers(const std::vector<std::string>& files, const CatalogueSet* catalogues,
                                       unsigned workers, std::string& report) {
    if (workers <= 1) {
        return CheckMissionFiles(files, 0, files.size(), catalogues, report);
    }
    std::vector<Worker> shares(workers);
    for (unsigned i = 0; i < workers; ++i) {
        shares[i].begin = files.size() * i / workers;
        shares[i].end = files.size() * (i + 1) / workers;
        StartWorker(files, shares[i], catalogues);
    }
    VerifyTally tally;
    for (Worker& worker : shares) {
        if (!FinishWorker(worker, tally, report)) {
            VerifyTally again = CheckMissionFiles(files, worker.begin, worker.end, catalogues, report);
            tally.failed += again.failed;
            tally.withSlotProblems += again.withSlotProblems;
        }
    }
    return tally;
}

}  // namespace mpk
