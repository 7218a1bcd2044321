#pragma once

// "-o -": a file that build or pack would write, sent to standard output instead. The file is made as it
// would be anywhere (the same writer, the same checks, the same bytes) in a private temporary folder,
// copied to the output and removed, so that a pipe never sees half a container.

#include <functional>
#include <ostream>
#include <string>

namespace mpk {

// The output argument that names standard output.
inline constexpr const char* kStandardOutputName = "-";

// Why the process's standard output cannot take a container (a terminal), or "".
std::string StandardOutputRefusal();

// Runs `write` with the path of a new file in a private temporary folder; when it succeeds, copies the
// file's bytes to `out`. The folder is removed either way. `write` returns false with its reason in
// `error`, in which the temporary path is then replaced by "-". Returns false with the reason in `error`.
bool WriteThroughTemporaryFile(const std::function<bool(const std::string& path, std::string& error)>& write,
                               std::ostream& out, std::string& error);

}  // namespace mpk
