#include "tools/mpk/VerifyWorkers.h"

#include "platform/system/Processors.h"

#include <algorithm>

#include "tools/mpk/VerifyWorkerProcess.h"

namespace mpk {

namespace {

constexpr unsigned kMaxWorkers = 8;
// Below this many files per process, starting the process costs more than it saves.
constexpr std::size_t kFilesPerWorker = 64;

struct Worker {
    std::size_t begin = 0;
    std::size_t end = 0;
    WorkerProcess process;
};

// Collects a worker's verdicts and folders; false when it did not hand back a whole list of its own share.
bool FinishWorker(Worker& worker, std::vector<FileVerdict>& verdicts, std::vector<std::size_t>& folders) {
    std::string bytes;
    if (!FinishWorkerProcess(worker.process, bytes)) {
        return false;
    }
    std::vector<FileVerdict> share;
    std::vector<std::size_t> shareFolders;
    if (!VerdictsFromWire(bytes, share, shareFolders)) {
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
    RunShareIfAskedTo(count, check);  // a worker started as a process of its own does its share and ends
    std::vector<Worker> shares(workers);
    for (unsigned i = 0; i < workers; ++i) {
        shares[i].begin = count * i / workers;
        shares[i].end = count * (i + 1) / workers;
        StartWorkerProcess(count, shares[i].begin, shares[i].end, check, shares[i].process);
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
