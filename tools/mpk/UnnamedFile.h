#pragma once

// A file with no name in the file system, for output that must leave nothing behind whenever mpk ends,
// killed included: "-o -" writes its container into one before the bytes go to standard output.

#include <string>

#include "platform/files/FileServices.h"

namespace mpk {

// Makes a file without a name in the temporary folder, open for reading and writing through the file
// services: on POSIX ($TMPDIR, else /tmp) an O_TMPFILE file, or where the file system has none, a file
// removed again at once after it was made (UnnamedFilePosix.cpp). Returns its handle and in `path` the name
// by which the file layer can open it again (its /proc/self/fd entry), or InvalidFileHandle with the reason
// in `error` and its code in `code`.
platform::files::FileHandle MakeUnnamedFile(std::string& path, std::string& error, uint32_t& code);

}  // namespace mpk
