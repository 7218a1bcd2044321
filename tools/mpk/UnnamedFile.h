#pragma once

// A file with no name in the file system, for output that must leave nothing behind whenever mpk ends,
// killed included: "-o -" writes its container into one before the bytes go to standard output.

#include <string>

namespace mpk {

// Makes a file without a name in the temporary folder ($TMPDIR, else /tmp), open for reading and writing:
// an O_TMPFILE file, or where the file system has none, a file removed again at once after it was made.
// Returns its descriptor and in `path` the name by which it can be opened again (its /proc/self/fd entry),
// or -1 with the reason in `error`.
int MakeUnnamedFile(std::string& path, std::string& error);

}  // namespace mpk
