#pragma once

// The bytes of a std::filesystem::path as the file services take them.
//
// The file services, the arguments of the programs and the window texts carry paths as 8-bit strings of
// the system: bytes as they are on POSIX, the ANSI code page on Windows (CreateFileA and the other A calls).
// std::filesystem::path reads such a string right on both (path(std::string)), but on Windows its string()
// answers UTF-8, so a path made or taken apart through std::filesystem and brought back by string() names
// another file as soon as it holds a character outside ASCII. Every path that goes back to the file
// services, into a file or onto the screen comes back through NativePathString.

#include <filesystem>
#include <string>

namespace platform::files {

// `path` as the file services take it: path.string() on POSIX; on Windows its UTF-16 form in the ANSI code
// page. A character the code page cannot hold becomes '?', never its nearest look-alike: no Windows file
// name holds a '?', so an open of that path fails as a missing or invalid name does instead of opening
// another file, and a text that shows it shows where the path cannot be written.
std::string NativePathString(const std::filesystem::path& path);

}  // namespace platform::files
