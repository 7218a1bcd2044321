#include "tools/mpk/VerifyCommand.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "mission/SlotChecks.h"
#include "mission/StoredProfiles.h"
#include "platform/files/NativePathString.h"
#include "tools/mpk/CatalogueReport.h"
#include "tools/mpk/CatalogueSet.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/InputFiles.h"
#include "tools/mpk/JsonOutput.h"
#include "tools/mpk/StandardInput.h"
#include "tools/mpk/VerifyWorkers.h"

namespace mpk {

namespace {

namespace fs = std::filesystem;

bool HasMissionExtension(const fs::path& path) {
    std::string extension = platform::files::NativePathString(path.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return extension == ".mpk";
}

// The mission files below `dir`. An entry named like one that is no regular file (a named pipe, a device,
// a socket, a link that leads nowhere) is named in `skipped` with the reason, so that it does not pass for a
// mission that was verified.
std::vector<std::string> MissionFilesBelow(const std::string& dir, std::error_code& error,
                                           std::vector<ArgumentError>& skipped) {
    std::vector<std::string> files;
    std::vector<ArgumentError> notFiles;
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (!HasMissionExtension(it->path())) {
            continue;
        }
        std::error_code kindError;
        if (it->is_regular_file(kindError)) {
            files.push_back(platform::files::NativePathString(it->path()));
        } else if (!it->is_directory(kindError)) {
            std::string why = RefusalOf(platform::files::NativePathString(it->path()), false);
            if (why.empty()) {
                why =
                    it->is_symlink(kindError) ? "is a symbolic link that leads to no file" : "cannot be read";
            }
            notFiles.push_back({platform::files::NativePathString(it->path()), why + ", not verified"});
        }
    }
    std::sort(notFiles.begin(), notFiles.end(),
              [](const ArgumentError& a, const ArgumentError& b) { return a.argument < b.argument; });
    skipped.insert(skipped.end(), notFiles.begin(), notFiles.end());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<mission::SlotProblem> Findings(const MissionInput& file, const mission::MissionRecord& record,
                                           const CatalogueSet& catalogues) {
    mission::ProfileTable stored{};
    // Without force blocks every slot is empty, so there is no profile to look for.
    const bool hasStored = record.hasQuickStart && mission::ReadStoredProfiles(file.path, stored);
    return mission::CheckMission(record.slotTable, hasStored ? &stored : nullptr, catalogues);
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
        const std::size_t errorsBefore = errors.size();
        std::vector<std::string> below = MissionFilesBelow(argument, error, errors);
        if (error) {
            errors.push_back({argument, "cannot read the folder: " + error.message()});
        } else if (below.empty() && errors.size() == errorsBefore) {
            errors.push_back({argument, "the folder holds no .mpk file"});
        }
        // The folder's walk saw regular files only, so these need no check of their own.
        for (std::string& file : below) {
            files.push_back(MissionInput{file, file, ""});
        }
    }
    return files;
}

namespace {

void CheckMissionFile(const MissionInput& file, std::size_t index, const CatalogueSet* catalogues,
                      std::vector<FileVerdict>& verdicts) {
    mission::MissionRecord record;
    MissionFailure failure;
    if (!ReadMission(file, record, failure)) {
        verdicts.push_back(FileVerdict{index, failure, {}});
        return;
    }
    if (catalogues == nullptr) {
        return;
    }
    std::vector<mission::SlotProblem> findings = Findings(file, record, *catalogues);
    if (!findings.empty()) {
        verdicts.push_back(FileVerdict{index, std::nullopt, std::move(findings)});
    }
}

// Whether the arguments can be looked at by the workers: standard input is staged once, by this process.
bool WorkersMayResolve(const std::vector<std::string>& arguments) {
    return std::find(arguments.begin(), arguments.end(), kStandardInputName) == arguments.end();
}

// The files of the arguments once the workers have looked at them: each argument stands for itself, but
// those in `folders` for the files below them (ExpandMissionPaths' list, whose folder errors go into
// `errors`). `fileIndex[i]` is where argument i, when it is no folder, stands in the list; the files below
// the folders are appended to `folderFiles`, with their places in `folderFileIndex`.
std::vector<MissionInput> FilesOfResolvedArguments(const std::vector<std::string>& arguments,
                                                   const std::vector<std::size_t>& folders,
                                                   std::vector<std::size_t>& fileIndex,
                                                   std::vector<MissionInput>& folderFiles,
                                                   std::vector<std::size_t>& folderFileIndex,
                                                   std::vector<ArgumentError>& errors) {
    std::vector<MissionInput> files;
    fileIndex.assign(arguments.size(), 0);
    std::size_t nextFolder = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (nextFolder < folders.size() && folders[nextFolder] == i) {
            ++nextFolder;
            std::vector<MissionInput> below = ExpandMissionPaths({arguments[i]}, errors);
            for (MissionInput& file : below) {
                folderFileIndex.push_back(files.size());
                files.push_back(file);
                folderFiles.push_back(std::move(file));
            }
            continue;
        }
        fileIndex[i] = files.size();
        files.push_back(MissionInput{arguments[i], arguments[i], ""});
    }
    return files;
}

}  // namespace

void CheckMissionFiles(const std::vector<MissionInput>& files, std::size_t begin, std::size_t end,
                       const CatalogueSet* catalogues, std::vector<FileVerdict>& verdicts) {
    for (std::size_t i = begin; i < end; ++i) {
        CheckMissionFile(files[i], i, catalogues, verdicts);
    }
}

void CheckMissionArguments(const std::vector<std::string>& arguments, std::size_t begin, std::size_t end,
                           const CatalogueSet* catalogues, std::vector<FileVerdict>& verdicts,
                           std::vector<std::size_t>& folders) {
    for (std::size_t i = begin; i < end; ++i) {
        bool isFolder = false;
        const MissionInput input = ResolveMissionArgument(arguments[i], isFolder);
        if (isFolder) {
            folders.push_back(i);
            continue;
        }
        CheckMissionFile(input, i, catalogues, verdicts);
    }
}

namespace {

// A run whose workers look at the arguments themselves (many arguments): the folders among them are
// searched afterwards and their files checked in a second round. Returns the run's list of files (as
// ExpandMissionPaths gives it) with `verdicts` indexed into it and the folder errors in `errors`.
std::vector<MissionInput> CheckArgumentsInWorkers(const std::vector<std::string>& arguments,
                                                  const CatalogueSet* catalogues, unsigned jobs,
                                                  unsigned workers, std::vector<FileVerdict>& verdicts,
                                                  std::vector<ArgumentError>& errors) {
    std::vector<std::size_t> folders;
    CheckMissionArgumentsInWorkers(arguments, catalogues, workers, verdicts, folders);
    std::vector<std::size_t> fileIndex;
    std::vector<MissionInput> folderFiles;
    std::vector<std::size_t> folderFileIndex;
    std::vector<MissionInput> files =
        FilesOfResolvedArguments(arguments, folders, fileIndex, folderFiles, folderFileIndex, errors);
    for (FileVerdict& verdict : verdicts) {
        verdict.index = fileIndex[verdict.index];
    }
    if (!folderFiles.empty()) {
        std::vector<FileVerdict> below;
        CheckMissionFilesInWorkers(folderFiles, catalogues, WorkerCount(jobs, folderFiles.size()), below);
        for (FileVerdict& verdict : below) {
            verdict.index = folderFileIndex[verdict.index];
            verdicts.push_back(std::move(verdict));
        }
        std::stable_sort(verdicts.begin(), verdicts.end(),
                         [](const FileVerdict& a, const FileVerdict& b) { return a.index < b.index; });
    }
    return files;
}

}  // namespace

int RunVerify(const std::vector<std::string>& arguments, const std::optional<std::string>& catalogueDir,
              bool cataloguesOnly, unsigned jobs, bool asJson, std::ostream& out, std::ostream& err) {
    // The catalogues are read once for the whole run, however many files follow, and checked first: a
    // catalogue that reads otherwise than written makes every check against it doubtful.
    CatalogueSet catalogues;
    std::vector<CatalogueFileReport> catalogueReports;
    if (!LoadOptionalCatalogues(catalogueDir, catalogues, err)) {
        return kExitUsage;
    }
    if (catalogueDir) {
        std::string error;
        if (!CheckGameCatalogues(*catalogueDir, catalogueReports, error)) {
            ReportError(err, error);
            return kExitUsage;
        }
    }
    const int catalogueExit = HasCatalogueFindings(catalogueReports) ? kExitProblems : kExitGood;
    if (cataloguesOnly) {
        if (asJson) {
            out << DumpJson(VerifyToJson({}, {}, {}, catalogueDir, &catalogueReports));
        } else {
            PrintCatalogueFindings(out, catalogueReports);
        }
        return catalogueExit;
    }
    std::vector<ArgumentError> errors;
    std::vector<MissionInput> files;
    std::vector<FileVerdict> verdicts;
    const CatalogueSet* checkWith = catalogueDir ? &catalogues : nullptr;
    const unsigned argumentWorkers = WorkerCount(jobs, arguments.size());
    if (argumentWorkers > 1 && WorkersMayResolve(arguments)) {
        out.flush();
        err.flush();
        files = CheckArgumentsInWorkers(arguments, checkWith, jobs, argumentWorkers, verdicts, errors);
        for (const ArgumentError& error : errors) {
            ReportFileError(err, error.argument, error.error);
        }
    } else {
        files = ExpandMissionPaths(arguments, errors);
        for (const ArgumentError& error : errors) {
            ReportFileError(err, error.argument, error.error);
        }
        out.flush();
        err.flush();
        CheckMissionFilesInWorkers(files, checkWith, WorkerCount(jobs, files.size()), verdicts);
    }
    if (asJson) {
        out << DumpJson(
            VerifyToJson(files, verdicts, errors, catalogueDir, catalogueDir ? &catalogueReports : nullptr));
    } else {
        // Beside mission files, sound catalogues go unmentioned, as good files do.
        if (catalogueExit != kExitGood) {
            PrintCatalogueFindings(out, catalogueReports);
        }
        PrintVerifyText(out, files, verdicts, catalogueDir.has_value());
    }
    return WorseExit(catalogueExit, errors.empty() && verdicts.empty() ? kExitGood : kExitProblems);
}

}  // namespace mpk
