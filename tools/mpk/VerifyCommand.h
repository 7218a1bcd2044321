#pragma once

// `mpk verify [--catalogues DIR] [--json] FILE...`: runs the editor's Open on every mission file and
// reports, for each file that would fail, where and why; with catalogues also the slot values the editor
// would not show and the stored profiles that differ from the catalogues'.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/mpk/CatalogueSet.h"
#include "tools/mpk/InputFiles.h"
#include "tools/mpk/VerifyReport.h"

namespace mpk {

// The files to check: each argument that names a folder stands for every file below it whose name ends in
// ".mpk" (in any letter case), in path order; "-" stands for standard input; any other argument stands for
// itself, refused when it is no regular file. A folder that cannot be read or holds no mission file goes
// into `errors`.
std::vector<MissionInput> ExpandMissionPaths(const std::vector<std::string>& arguments,
                                             std::vector<ArgumentError>& errors);

// Checks files[begin, end) in this process and appends a verdict for every file that is not simply good,
// in file order; with `catalogues` also the slot and profile findings.
void CheckMissionFiles(const std::vector<MissionInput>& files, std::size_t begin, std::size_t end,
                       const CatalogueSet* catalogues, std::vector<FileVerdict>& verdicts);

// The same for arguments[begin, end) as they are given (not "-"): each is looked at as
// ResolveMissionArgument does and checked as the file it names, with its verdict indexed by argument; an
// argument that names a folder is not checked, and its index goes into `folders`.
void CheckMissionArguments(const std::vector<std::string>& arguments, std::size_t begin, std::size_t end,
                           const CatalogueSet* catalogues, std::vector<FileVerdict>& verdicts,
                           std::vector<std::size_t>& folders);

// Checks the catalogues of `catalogueDir` first (CatalogueReport.h), then every file, and prints the report,
// as text or as JSON; with `cataloguesOnly` the catalogues alone. `jobs` is the number of processes to check
// in (0: one per processor this process may run on, for runs with enough files to pay for them; 1: this
// process only); the report is the same for every number. Returns kExitGood when every file opens (and,
// with catalogues, holds no slot problem) and no catalogue has a finding, else kExitProblems; kExitUsage
// when the catalogues cannot be read.
int RunVerify(const std::vector<std::string>& arguments, const std::optional<std::string>& catalogueDir,
              bool cataloguesOnly, unsigned jobs, bool asJson, std::ostream& out, std::ostream& err);

}  // namespace mpk
