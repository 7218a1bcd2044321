#pragma once

// What `mpk verify` found in each file, and its two forms: the text report (one line per problem, each
// naming its file, and a closing count) and the JSON report ("format": "mpk.verify/1"). The verdicts also
// travel from the checking processes to the one that prints them (VerifyWorkers.h).

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "mission/SlotChecks.h"
#include "tools/mpk/CatalogueReport.h"
#include "tools/mpk/InputFiles.h"
#include "tools/mpk/MissionRead.h"

namespace mpk {

inline constexpr const char* kVerifyFormat = "mpk.verify/1";

// The verdict on one file that is not simply good: Open fails (or the input was refused), or the slots hold
// values the editor would not show, or profiles other than the catalogues give.
struct FileVerdict {
    std::size_t index = 0;  // into the run's list of files
    std::optional<MissionFailure> failure;
    std::vector<mission::SlotProblem> findings;
};

// An argument that stands for no file to check: a folder that cannot be read or holds no .mpk file.
struct ArgumentError {
    std::string argument;
    std::string error;
};

struct VerifyTally {
    std::size_t failed = 0;
    std::size_t withSlotProblems = 0;
};

VerifyTally Tally(const std::vector<FileVerdict>& verdicts);

// The verdicts of a share of the files as the checking process hands them back, with the indexes of the
// arguments among them that turned out to name folders (VerifyWorkers.h), and read back; false when `wire`
// is not a whole list of them.
std::string VerdictsToWire(const std::vector<FileVerdict>& verdicts, const std::vector<std::size_t>& folders);
bool VerdictsFromWire(const std::string& wire, std::vector<FileVerdict>& verdicts,
                      std::vector<std::size_t>& folders);

// The text report: a line per problem in file order, then "N files checked: g good, f failed[, s with slot
// problems]".
void PrintVerifyText(std::ostream& out, const std::vector<MissionInput>& files,
                     const std::vector<FileVerdict>& verdicts, bool withCatalogues);

// The JSON report: every file with its result, the argument errors and the counts; with `catalogueReports`
// also the catalogue findings ("catalogueFindings").
nlohmann::ordered_json VerifyToJson(const std::vector<MissionInput>& files,
                                    const std::vector<FileVerdict>& verdicts,
                                    const std::vector<ArgumentError>& errors,
                                    const std::optional<std::string>& catalogueDir,
                                    const std::vector<CatalogueFileReport>* catalogueReports = nullptr);

}  // namespace mpk
