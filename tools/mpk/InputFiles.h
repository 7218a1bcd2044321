#pragma once

// The input files of mpk: what a file argument names, and reading a whole one safely. A folder, a named
// pipe, a device or a socket given where a file is read is refused by name before anything opens it (an
// open of a named pipe would wait for a writer for ever); "-" names standard input (StandardInput.h).

#include <cstdint>
#include <string>

namespace mpk {

// The most mpk reads whole from one input: a JSON document, a manifest, standard input.
inline constexpr uint64_t kMaxWholeInput = 512ull * 1024 * 1024;

// Why the entry `path` cannot be read as an input file ("is a folder, not a file", "is a named pipe, not a
// regular file ...", ...), or "" when it is a regular file or names nothing: a missing file is left to the
// reader, which reports it in its own words. Symbolic links are followed; a path that does not exist as
// written is looked up without regard to letter case, as the file layer opens it. With
// `standardInputHint` a named pipe's refusal says that "-" reads standard input.
std::string RefusalOf(const std::string& path, bool standardInputHint = false);

// Reads the whole regular file at `path` (or standard input for "-") into `bytes`. The size is checked
// against `limit` before a byte is read; `limitText` says what the limit is ("a packet can hold"). Returns
// false with the reason in `error` (without the file's name).
bool ReadWholeInput(const std::string& path, uint64_t limit, const std::string& limitText, std::string& bytes,
                    std::string& error);

// A mission file as an argument names it: `name` as given (reports use it), `path` where the readers open
// it (standard input staged in memory for "-"), and why it cannot be read, or "" when it can.
struct MissionInput {
    std::string name;
    std::string path;
    std::string refusal;
};

// The mission input that `argument` names: standard input for "-", else the file, refused when RefusalOf
// refuses it.
MissionInput ResolveMissionInput(const std::string& argument);

// The same for a file argument that may also name a folder (verify): one look at the entry tells both.
// `isFolder` is set when it names a folder, and the input is then not to be read.
MissionInput ResolveMissionArgument(const std::string& argument, bool& isFolder);

// The size of the regular file at `path`, checked as ReadWholeInput checks it, without reading it.
bool InputSize(const std::string& path, uint64_t& size, std::string& error);

}  // namespace mpk
