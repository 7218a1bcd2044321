#include "tools/mpk/VerifyCommand.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "tools/mpk/CatalogueSet.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/SlotChecks.h"
#include "tools/mpk/VerifyWorkers.h"

namespace mpk {

namespace {

namespace fs = std::filesystem;

// The diagnostic of Open's first check, the open of the container.
constexpr const char* kContainerOpenText = " Couldn't open .MPK file ";

bool HasMissionExtension(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return extension == ".mpk";
}

std::vector<std::string> MissionFilesBelow(const std::string& dir, std::error_code& error) {
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && HasMissionExtension(it->path())) {
            files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::vector<std::string> ExpandMissionPaths(const std::vector<std::string>& arguments, std::ostream& err,
                                            bool& allFound) {
    allFound = true;
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        std::error_code error;
        if (!fs::is_directory(argument, error)) {
            files.push_back(argument);
            continue;
        }
        std::vector<std::string> below = MissionFilesBelow(argument, error);
        if (error) {
            ReportFileError(err, argument, "cannot read the folder: " + error.message());
            allFound = false;
        } else if (below.empty()) {
            ReportFileError(err, argument, "the folder holds no .mpk file");
            allFound = false;
        }
        files.insert(files.end(), below.begin(), below.end());
    }
    return files;
}

std::string DescribeReadFailure(const mission::ReadFailure& failure) {
    // The failure names packet 0 also when the container itself did not open; its diagnostic tells them
    // apart.
    bool container = failure.packet == 0 && failure.block.empty() && failure.key.empty() &&
                     failure.text == kContainerOpenText;
    std::string text = container ? "container" : "packet " + std::to_string(failure.packet);
    if (!failure.block.empty()) {
        text += ", block " + failure.block;
    }
    if (!failure.key.empty()) {
        text += ", key " + failure.key;
    }
    text += ": status " + Hex32(failure.status) + " (" + failure.statusName + ")";
    if (failure.text) {
        text += ": \"" + *failure.text + "\"";
    }
    return text;
}

VerifyTally CheckMissionFiles(const std::vector<std::string>& files, std::size_t begin, std::size_t end,
                              const CatalogueSet* catalogues, std::string& report) {
    VerifyTally tally;
    for (std::size_t i = begin; i < end; ++i) {
        const std::string& file = files[i];
        mission::MissionRecord record;
        mission::ReadFailure failure;
        if (!mission::ReadMissionFile(file, record, failure)) {
            report += file + ": " + DescribeReadFailure(failure) + "\n";
            ++tally.failed;
            continue;
        }
        if (catalogues == nullptr) {
            continue;
        }
        std::vector<SlotProblem> problems = CheckSlots(record.slotTable, *catalogues);
        for (const SlotProblem& problem : problems) {
            report += file + ": " + DescribeSlotProblem(problem) + "\n";
        }
        tally.withSlotProblems += problems.empty() ? 0 : 1;
    }
    return tally;
}

int RunVerify(const std::vector<std::string>& arguments, const std::optional<std::string>& catalogueDir,
              unsigned jobs, std::ostream& out, std::ostream& err) {
    // The catalogues are read once for the whole run, however many files follow.
    CatalogueSet catalogues;
    if (catalogueDir) {
        std::string error;
        if (!LoadCatalogues(*catalogueDir, catalogues, error)) {
            ReportError(err, error);
            return kExitUsage;
        }
    }
    bool allFound = true;
    std::vector<std::string> files = ExpandMissionPaths(arguments, err, allFound);

    out.flush();
    err.flush();
    std::string report;
    VerifyTally tally = CheckMissionFilesInWorkers(files, catalogueDir ? &catalogues : nullptr,
                                                   WorkerCount(jobs, files.size()), report);
    out << report;
    std::size_t good = files.size() - tally.failed - tally.withSlotProblems;
    out << Plural(files.size(), "file", "files") << " checked: " << good << " good, " << tally.failed
        << " failed";
    if (catalogueDir) {
        out << ", " << tally.withSlotProblems << " with slot problems";
    }
    out << '\n';
    return allFound && good == files.size() ? kExitGood : kExitProblems;
}

}  // namespace mpk
