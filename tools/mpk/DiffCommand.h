#pragma once

// `mpk diff [--catalogues DIR] [--json] A B`: the differences of two missions as the editor sees them
// (MissionDiff.h), one line per difference, or one JSON document ("format": "mpk.diff/1"). The exit status
// is that of diff(1): 0 when the missions are the same (also when their bytes differ, which one line
// says), 1 when they differ, 2 on trouble (a file that does not open as a mission, wrong usage).

#include <optional>
#include <ostream>
#include <string>

namespace mpk {

inline constexpr const char* kDiffFormat = "mpk.diff/1";

// The exit statuses of diff, as diff(1) has them.
inline constexpr int kDiffSame = 0;
inline constexpr int kDiffDiffer = 1;
inline constexpr int kDiffTrouble = 2;

int RunDiff(const std::string& a, const std::string& b, const std::optional<std::string>& catalogueDir,
            bool asJson, std::ostream& out, std::ostream& err);

}  // namespace mpk
