#pragma once

// Runs a program of the build as a user would start it, in a given folder, with its standard streams on
// files, and waits for it: the test programs' way to run mpk and the sample writer on both systems
// (posix_spawn on POSIX, CreateProcess on Windows).

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct ProgramStreams {
    std::filesystem::path input;   // read as standard input; empty: the null device
    std::filesystem::path output;  // standard output is written here; empty: the null device
    std::filesystem::path error;   // the same for the error stream
};

// Starts `program` with `arguments` in `workDir`, waits for it and returns its exit status (128 + the
// signal for one a signal ended), or -1 when it could not be started.
int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workDir, const ProgramStreams& streams);

}  // namespace test_support
