#pragma once

// Checking many mission files in several processes at once. The file layer keeps process-wide state (the
// last file error, the traffic log, the file services object), so the work is shared among child
// processes, not threads: each checks a contiguous share of the files and hands its verdicts back through a
// pipe, and the verdicts are put together in file order, the same as one process gives.

#include <cstddef>
#include <string>
#include <vector>

#include "tools/mpk/CatalogueSet.h"
#include "tools/mpk/VerifyCommand.h"

namespace mpk {

// The number of processes for checking `fileCount` files: `jobs` when it is not 0 (but never more than the
// files); otherwise one per usable processor, at most 8, and fewer for a run too small to pay for them.
unsigned WorkerCount(unsigned jobs, std::size_t fileCount);

// Checks every file as CheckMissionFiles does, shared among `workers` child processes (1: in this process
// only), and appends the verdicts to `verdicts` in file order. A share whose process cannot be started or
// does not hand back a whole list of verdicts is checked again in this process.
void CheckMissionFilesInWorkers(const std::vector<MissionInput>& files, const CatalogueSet* catalogues,
                                unsigned workers, std::vector<FileVerdict>& verdicts);

// The same for file arguments that the workers look at themselves (CheckMissionArguments): each share's
// worker resolves its own arguments, so that a run of many files spends no time on them before the work is
// shared out. Appends the verdicts, indexed by argument, and the indexes of the arguments that name folders,
// which are left unchecked, in order.
void CheckMissionArgumentsInWorkers(const std::vector<std::string>& arguments, const CatalogueSet* catalogues,
                                    unsigned workers, std::vector<FileVerdict>& verdicts,
                                    std::vector<std::size_t>& folders);

}  // namespace mpk
