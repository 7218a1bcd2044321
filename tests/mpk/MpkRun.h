#pragma once

// Runs the built mpk executable as a user would, in a given folder, and collects what it printed.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Bytes.h"

namespace mpk_tests {

using test_support::ReadFileTextOrEmpty;

struct MpkResult {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs mpk with `arguments` in the folder `workDir`; what it prints goes through files in `scratchDir`, which
// must lie outside `workDir` so that the run cannot see them.
MpkResult RunMpk(const std::filesystem::path& workDir, const std::filesystem::path& scratchDir,
                 const std::vector<std::string>& arguments);

// The same with the mpk executable at `program`: a copy of the built one, for a run as another user, who may
// not be let into the folders of the build tree.
MpkResult RunMpkProgram(const std::filesystem::path& program, const std::filesystem::path& workDir,
                        const std::filesystem::path& scratchDir, const std::vector<std::string>& arguments);

// The same with the file `standardInput` (relative to `workDir`, or absolute) on its standard input.
MpkResult RunMpkWithInput(const std::filesystem::path& workDir, const std::filesystem::path& scratchDir,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& standardInput);

}  // namespace mpk_tests
