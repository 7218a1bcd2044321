#pragma once

// `mpk info FILE...`: the container of each file as it stands on disk (check word, data start, and each
// packet's index, type, offset and stored size), with what is wrong with it.

#include <ostream>
#include <string>
#include <vector>

#include "tools/mpk/ContainerLayout.h"

namespace mpk {

// Prints the description of `layout` for the file `name`, problems included.
void PrintContainerLayout(std::ostream& out, const std::string& name, const ContainerLayout& layout);

// Describes every file in turn, a blank line between two. Returns kExitGood when every file could be read
// and showed no problem, kExitProblems otherwise; a file that cannot be read is reported on `err`.
int RunInfo(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);

}  // namespace mpk
