#pragma once

// `mpk verify [--catalogues DIR] FILE...`: runs the editor's Open on every mission file and reports, for each
// file that would fail, where and why; with catalogues also the slot values the editor would not show.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "mission/MissionReader.h"

namespace mpk {

// The files to check: each argument that names a folder stands for every file below it whose name ends in
// ".mpk" (in any letter case), in path order; any other argument stands for itself.
std::vector<std::string> ExpandMissionPaths(const std::vector<std::string>& arguments, std::ostream& err,
                                            bool& allFound);

// "packet 0, block Multiplayer, key LongMapName: status 0xFADA0009 (IniKeyNotFound): " Couldn't read ... "":
// where Open stopped, the status and the editor's diagnostic text, when it has one.
std::string DescribeReadFailure(const mission::ReadFailure& failure);

// Checks every file, one report line per problem on `out` (each naming its file) and a closing count.
// Returns kExitGood when every file opens (and, with catalogues, holds no slot problem), else kExitProblems;
// kExitUsage when the catalogues cannot be read.
int RunVerify(const std::vector<std::string>& arguments, const std::optional<std::string>& catalogueDir,
              std::ostream& out, std::ostream& err);

}  // namespace mpk
