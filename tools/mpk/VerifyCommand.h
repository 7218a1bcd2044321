#pragma once

// `mpk verify [--catalogues DIR] FILE...`: runs the editor's Open on every mission file and reports, for each
// file that would fail, where and why; with catalogues also the slot values the editor would not show.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "mission/MissionReader.h"
#include "tools/mpk/CatalogueSet.h"

namespace mpk {

// The files to check: each argument that names a folder stands for every file below it whose name ends in
// ".mpk" (in any letter case), in path order; any other argument stands for itself.
std::vector<std::string> ExpandMissionPaths(const std::vector<std::string>& arguments, std::ostream& err,
                                            bool& allFound);

// "packet 0, block Multiplayer, key LongMapName: status 0xFADA0009 (IniKeyNotFound): " Couldn't read ... "":
// where Open stopped, the status and the editor's diagnostic text, when it has one.
std::string DescribeReadFailure(const mission::ReadFailure& failure);

// What a run of checks found: files that Open refuses, and files that open but hold slot problems.
struct VerifyTally {
    std::size_t failed = 0;
    std::size_t withSlotProblems = 0;
};

// Checks files[begin, end) in this process and appends one report line per problem to `report`, each naming
// its file; with `catalogues` also the slot problems.
VerifyTally CheckMissionFiles(const std::vector<std::string>& files, std::size_t begin, std::size_t end,
                              const CatalogueSet* catalogues, std::string& report);

// Checks every file, one report line per problem on `out` (each naming its file) and a closing count, in the
// order of the files. `jobs` is the number of processes to check in (0: one per processor, for runs with
// enough files to pay for them; 1: this process only); the report is the same for every number. Returns
// kExitGood when every file opens (and, with catalogues, holds no slot problem), else kExitProblems;
// kExitUsage when the catalogues cannot be read.
int RunVerify(const std::vector<std::string>& arguments, const std::optional<std::string>& catalogueDir,
              unsigned jobs, std::ostream& out, std::ostream& err);

}  // namespace mpk
