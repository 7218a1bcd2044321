#pragma once

// The command line of mpk: the commands, their arguments, their help with an example, and the exit status
// of a run (0 all good, 1 a file failed or a check found problems, 2 wrong usage).

#include <ostream>

namespace mpk {

// Parses `argv` and runs the command it names, writing reports to `out` and errors to `err`. Returns the
// process's exit status.
int RunMpk(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace mpk
