#pragma once

// "-o -": a file that build or pack would write, sent to standard output instead. The file is made as it
// would be anywhere (the same writer, the same checks, the same bytes) in a file without a name, then
// copied to the output, so that a pipe never sees half a container and nothing is left behind whenever mpk
// ends, killed or not.

#include <functional>
#include <ostream>
#include <string>

namespace mpk {

// The output argument that names standard output.
inline constexpr const char* kStandardOutputName = "-";

// Why the process's standard output cannot take a container (a terminal), or "".
std::string StandardOutputRefusal();

// Runs `write` with the target "-", whose replacement (platform/files/ReplacementFile.h) gets a file
// without a name as its new file and keeps it at the commit; when `write` succeeds, copies that file's bytes
// to `out` piece by piece. `write` returns false with its reason in `error`. Returns false with the reason in
// `error`.
// How build and pack write their file: to `path`, returning false with the reason in `error`.
using FileWrite = std::function<bool(const std::string& path, std::string& error)>;

bool WriteThroughTemporaryFile(const FileWrite& write, std::ostream& out, std::string& error);

// The last step of build and pack: writes `target` with `write` ("-": to standard output, through
// WriteThroughTemporaryFile) and then prints `report` where it does not mix with the file: on `out` after
// a file, on `err` after standard output. A failure is reported on `err` with the target. Returns the exit
// status: kExitGood, kExitUsage when standard output is a terminal, kExitProblems when the write failed.
int WriteOutputAndReport(const std::string& target, const FileWrite& write, const std::string& report,
                         std::ostream& out, std::ostream& err);

}  // namespace mpk
