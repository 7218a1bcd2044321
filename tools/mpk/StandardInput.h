#pragma once

// Standard input as a mission file: "-" in place of a file name. It is read once, into memory, bounded
// by kMaxWholeInput, and then offered to the file layer under a path of its own, so that every reader
// (the editor's Open, the container layout) reads it as it reads a file, as often as it needs to.

#include <string>

namespace mpk {

// The file argument that names standard input.
inline constexpr const char* kStandardInputName = "-";

// Reads standard input whole (on the first call; later calls give the same result) and gives a path that
// opens those bytes. Refuses a terminal, and more than kMaxWholeInput bytes. Returns false with the reason
// in `error`.
bool StageStandardInput(std::string& path, std::string& error);

// Reads standard input whole into `bytes` (a JSON document), refusing a terminal and more than `limit`
// bytes; `limitText` says what the limit is. Standard input is read once: a call after StageStandardInput
// or after another call fails.
bool ReadStandardInput(std::string& bytes, unsigned long long limit, const std::string& limitText,
                       std::string& error);

}  // namespace mpk
