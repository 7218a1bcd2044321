#pragma once

// The editor's command line: tarsoq [--game DIR] [FILE.mpk], --help, --version. Parsed from the arguments
// that remain once the window system has taken its own options.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    std::optional<std::string> gameFolder;   // --game DIR
    std::optional<std::string> missionFile;  // FILE.mpk
    bool help = false;
    bool version = false;
    // Why the arguments were not understood; empty when they were.
    std::string error;
};

// Parses `arguments` (without the program name). Accepts "--game DIR" and "--game=DIR", "--help" or "-h",
// "--version", "--" before a file name that starts with a dash, and at most one file.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Whether `arguments` are answered before any window system starts: --help, --version, and wrong usage of
// the long options (an unknown "--" option, --game without a folder), which the window system's options
// (one dash: -platform, -style, ...) cannot be.
bool AnsweredWithoutWindowSystem(const std::vector<std::string>& arguments);

// The text of --help, naming the program `program`.
std::string UsageText(const std::string& program);

// The line of --version: "<program> <version>".
std::string VersionText(const std::string& program);

}  // namespace app
