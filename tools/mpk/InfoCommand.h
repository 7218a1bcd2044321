#pragma once

// `mpk info [--json] FILE...`: the container of each file as it stands on disk (check word, data start, and
// each packet's index, type, offset and stored size), with what is wrong with it. A damaged table is
// summed up: its first kInfoListedEntries entries are listed, with how many more lie within the file.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tools/mpk/ContainerLayout.h"

namespace mpk {

inline constexpr const char* kInfoFormat = "mpk.info/1";

// The most entries `info` lists of a table that cannot be right.
inline constexpr uint64_t kInfoListedEntries = 64;

// Prints the description of `layout` for the file `name`, problems included.
void PrintContainerLayout(std::ostream& out, const std::string& name, const ContainerLayout& layout);

// The JSON object of one file's layout, as `info --json` lists it.
nlohmann::ordered_json ContainerLayoutToJson(const std::string& name, const ContainerLayout& layout);

// Describes every file in turn ("-": standard input), a blank line between two, or as one JSON document.
// Returns kExitGood when every file could be read and showed no problem, kExitProblems otherwise; a file
// that cannot be read is reported on `err`.
int RunInfo(const std::vector<std::string>& files, bool asJson, std::ostream& out, std::ostream& err);

}  // namespace mpk
