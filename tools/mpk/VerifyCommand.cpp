#include "tools/mpk/VerifyCommand.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "tools/mpk/CatalogueSet.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/JsonOutput.h"
#include "tools/mpk/SlotChecks.h"
#include "tools/mpk/StoredProfiles.h"
#include "tools/mpk/VerifyWorkers.h"

namespace mpk {

namespace {

namespace fs = std::filesystem;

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

std::vector<SlotProblem> Findings(const MissionInput& file, const mission::MissionRecord& record,
                                  const CatalogueSet& catalogues) {
    std::vector<SlotProblem> findings = CheckSlots(record.slotTable, catalogues);
    mission::ProfileTable stored{};
    // Without force blocks every slot is empty, so there is no profile to look for.
    if (record.hasQuickStart && ReadStoredProfiles(file.path, stored)) {
        std::vector<SlotProblem> profiles = CheckProfiles(record.slotTable, stored, catalogues);
        findings.insert(findings.end(), profiles.begin(), profiles.end());
        // Side by side with the slot problems, slot by slot.
        std::stable_sort(findings.begin(), findings.end(), [](const SlotProblem& a, const SlotProblem& b) {
            return a.side != b.side ? a.side < b.side : a.slot < b.slot;
        });
    }
    return findings;
}

}  // namespace

std::vector<MissionInput> ExpandMissionPaths(const std::vector<std::string>& arguments,
                                             std::vector<ArgumentError>& errors) {
    std::vector<MissionInput> files;
    for (const std::string& argument : arguments) {
        bool isFolder = false;
        MissionInput input = ResolveMissionArgument(argument, isFolder);
        if (!isFolder) {
            files.push_back(std::move(input));
            continue;
        }
        std::error_code error;
        std::vector<std::string> below = MissionFilesBelow(argument, error);
        if (error) {
            errors.push_back({argument, "cannot read the folder: " + error.message()});
        } else if (below.empty()) {
            errors.push_back({argument, "the folder holds no .mpk file"});
        }
        // The folder's walk saw regular files only, so these need no check of their own.
        for (std::string& file : below) {
            files.push_back(MissionInput{file, file, ""});
        }
    }
    return files;
}

void CheckMissionFiles(const std::vector<MissionInput>& files, std::size_t begin, std::size_t end,
                       const CatalogueSet* catalogues, std::vector<FileVerdict>& verdicts) {
    for (std::size_t i = begin; i < end; ++i) {
        mission::MissionRecord record;
        MissionFailure failure;
        if (!ReadMission(files[i], record, failure)) {
            verdicts.push_back(FileVerdict{i, failure, {}});
            continue;
        }
        if (catalogues == nullptr) {
            continue;
        }
        std::vector<SlotProblem> findings = Findings(files[i], record, *catalogues);
        if (!findings.empty()) {
            verdicts.push_back(FileVerdict{i, std::nullopt, std::move(findings)});
        }
    }
}

int RunVerify(const std::vector<std::string>& arguments, const std::optional<std::string>& catalogueDir,
              unsigned jobs, bool asJson, std::ostream& out, std::ostream& err) {
    // The catalogues are read once for the whole run, however many files follow.
    CatalogueSet catalogues;
    if (catalogueDir) {
        std::string error;
        if (!LoadCatalogues(*catalogueDir, catalogues, error)) {
            ReportError(err, error);
            return kExitUsage;
        }
    }
    std::vector<ArgumentError> errors;
    std::vector<MissionInput> files = ExpandMissionPaths(arguments, errors);
    for (const ArgumentError& error : errors) {
        ReportFileError(err, error.argument, error.error);
    }

    out.flush();
    err.flush();
    std::vector<FileVerdict> verdicts;
    CheckMissionFilesInWorkers(files, catalogueDir ? &catalogues : nullptr, WorkerCount(jobs, files.size()),
                               verdicts);
    if (asJson) {
        out << DumpJson(VerifyToJson(files, verdicts, errors, catalogueDir));
    } else {
        PrintVerifyText(out, files, verdicts, catalogueDir.has_value());
    }
    return errors.empty() && verdicts.empty() ? kExitGood : kExitProblems;
}

}  // namespace mpk
