#pragma once

// Runs the built mpk executable as a user would, in a given folder, and collects what it printed.

#include <filesystem>
#include <string>
#include <vector>

namespace mpktest {

struct MpkResult {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs mpk with `arguments` in the folder `workDir`; what it prints goes through files in `scratchDir`, which
// must lie outside `workDir` so that the run cannot see them.
MpkResult RunMpk(const std::filesystem::path& workDir, const std::filesystem::path& scratchDir,
                 const std::vector<std::string>& arguments);

// The same with the file `standardInput` (relative to `workDir`, or absolute) on its standard input.
MpkResult RunMpkWithInput(const std::filesystem::path& workDir, const std::filesystem::path& scratchDir,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& standardInput);

// The whole content of a file, or "" when it does not exist.
std::string ReadFileText(const std::filesystem::path& path);

}  // namespace mpktest
