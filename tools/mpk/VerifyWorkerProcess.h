#pragma once

// One worker process of verify (VerifyWorkers.h): started with its share of the run's list, it checks the
// share and hands back its verdicts in the wire form of VerifyReport.h. On POSIX the worker is a fork of
// this process and the verdicts come through a pipe; on Windows it is this program started again with the
// same command line and its share in the environment (VerifyWorkerProcessWindows.cpp), writing to an
// inherited pipe.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/mpk/VerifyReport.h"

namespace mpk {

// Checks [begin, end) of the run's list of `count` entries and appends the verdicts, and the indexes that
// name folders, in order.
using CheckShare = std::function<void(std::size_t begin, std::size_t end, std::vector<FileVerdict>& verdicts,
                                      std::vector<std::size_t>& folders)>;

// A started worker: its process and the reading end of its pipe (both none when it could not start).
struct WorkerProcess {
    std::intptr_t process = -1;
    std::intptr_t pipe = -1;
};

// Starts the worker for [begin, end) of the run's `count` entries; `worker` stays empty when it cannot be
// started, and the caller then checks the share itself.
void StartWorkerProcess(std::size_t count, std::size_t begin, std::size_t end, const CheckShare& check,
                        WorkerProcess& worker);

// Waits for the worker and gives what it handed back in `wire`; false when it never started or did not end
// well.
bool FinishWorkerProcess(WorkerProcess& worker, std::string& wire);

// In a process that was started as the worker of a share of a run of `count` entries: checks that share,
// hands the verdicts back and ends the process. Anywhere else (and always on POSIX, where a worker starts
// inside StartWorkerProcess) returns at once.
void RunShareIfAskedTo(std::size_t count, const CheckShare& check);

}  // namespace mpk
