// The mission file commands of the mission editor: Open reads a mission file into the text fields,
// longMapName, description and slotTable; Save writes them back through the mission layer; Save As asks for
// a name and then saves. The file work itself is the mission layer's (mission/MissionReader.h,
// mission/MissionWriter.h), and so are the pilot draw and the profiles (mission/CatalogueSet.h); what stays
// here is the question, the file dialogs, the controls and the caption. No failure ends the editor: a failing
// Open says why in a message box and leaves the editor exactly as it was; a failing Save says why and leaves
// the editor as it was, unsaved, with the previous file untouched. Save asks first when a catalogue is not
// loaded, since writing without one drops the units and pilots it names.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "app/PilotDrawReport.h"
#include "app/tarsoqDlg.h"
#include "fileio/FileStatus.h"
#include "mission/CatalogueSet.h"
#include "mission/CheckOrExit.h"
#include "mission/FieldText.h"
#include "mission/MissionReader.h"
#include "mission/MissionValues.h"
#include "mission/MissionWriter.h"
#include "mission/ReadFailureSentence.h"
#include "mission/StatusSentence.h"
#include "platform/files/FileServices.h"

namespace app {
namespace {

constexpr const char* kMissionFilterText = "Velkora Multiplayer Data Files (*.mpk)";
constexpr const char* kMissionFilterPattern = "*.mpk";
constexpr const char* kOpenDialogTitle = "Open Velkora Multiplayer Data File";
constexpr const char* kSaveDialogTitle = "Save Velkora Multiplayer Data File";
constexpr const char* kMissionDirectory = ".\\data\\savegame";
constexpr const char* kMissionExtension = "mpk";
// A mission path holds at most this many bytes (the room of the file-name buffer the dialogs had, its
// terminating zero not counted). The dialog itself takes any path, so that a longer one is said to be too
// long rather than taken for a cancel.
constexpr std::size_t kMaxMissionPathLength = 253;
// Save takes at most this many characters of each text field.
constexpr std::size_t kFieldReadLength = 258;

// The open or save dialog of a mission file: one filter, an empty name, ".\data\savegame", "mpk", and the
// current directory left as it was.
platform::ui::FileDialogRequest MissionFileDialog(platform::ui::FileDialogMode mode) {
    platform::ui::FileDialogRequest request;
    request.mode = mode;
    const bool opening = mode == platform::ui::FileDialogMode::Open;
    request.title = opening ? kOpenDialogTitle : kSaveDialogTitle;
    request.filters = {platform::ui::FileFilter{kMissionFilterText, kMissionFilterPattern}};
    request.selectedFilter = 0;
    request.initialDirectory = kMissionDirectory;
    request.defaultExtension = kMissionExtension;
    request.options = (opening ? platform::ui::FileDialogOption::FileMustExist
                               : platform::ui::FileDialogOption::OverwritePrompt) |
                      platform::ui::FileDialogOption::HideReadOnly |
                      platform::ui::FileDialogOption::NoChangeDir;
    return request;
}

// The answers of the question Save asks when a catalogue is not loaded, in the order of its buttons.
constexpr std::size_t kChooseGameFolder = 0;
constexpr std::size_t kSaveAnyway = 1;
constexpr std::size_t kCancelSave = 2;

// The name a message gives a file: its name without the folders.
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Hex32(uint32_t value) {
    char number[16];
    std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(value));
    return number;
}

// "0x00000070 (DiskFull)": a status and its name.
std::string NamedStatus(uint32_t status) {
    return Hex32(status) + " (" + mission::StatusName(status) + ")";
}

// "Status 0x00000070 (DiskFull)": the status for the details of a message.
std::string StatusDetail(uint32_t status) {
    return "Status " + NamedStatus(status);
}

// A message ends with a full stop; it begins with "Could not" or the file's name, as it stands.
std::string AsSentence(const std::string& text) {
    return text + ".";
}

// Whether a failed read stopped at its first step, the open of the container: the file layer then reports
// FileNotFound whatever the reason, and the file services' last error says which.
bool IsContainerOpenFailure(const mission::ReadFailure& failure) {
    return failure.packet == 0 && failure.block.empty() && failure.key.empty() &&
           failure.status == fileio::FileNotFound;
}

std::string FieldValue(const MissionUtilityDialog& dialog, int32_t id) {
    return dialog.Field(id).Text().substr(0, kFieldReadLength);
}

// What Save writes, from the fields and the editor state, before the pilot draw and the profiles
// (mission::PrepareSaveInput).
mission::MissionSaveInput SaveInputOf(const MissionUtilityDialog& dialog) {
    mission::MissionSaveInput input;
    input.purchaseFile = mission::FileNamePart(FieldValue(dialog, id::PurchaseFileField));
    input.missionName = mission::FileNamePart(FieldValue(dialog, id::MissionFileField));
    input.longMissionName = FieldValue(dialog, id::MissionNameField);
    // Only Open gives a long map name; until then the key holds the empty text.
    input.longMapName = dialog.longMapName.value_or("");
    input.mapFileName = mission::FileNamePart(FieldValue(dialog, id::MapFileField));
    input.numPoints = mission::TextToNumber(FieldValue(dialog, id::ResourcePointsField));
    input.dropCheat = dialog.DropCheatBox().IsChecked();
    input.slotTable = dialog.slotTable;
    if (dialog.description) {
        // The mission layer writes the text up to its first zero byte, and that zero byte.
        input.description = std::string(dialog.description->begin(), dialog.description->end());
    }
    return input;
}

// Whether `path` names a mission file by its extension, in any letter case.
bool IsMissionFileName(const std::string& path) {
    constexpr std::string_view kExtension = ".mpk";
    if (path.size() <= kExtension.size()) {
        return false;
    }
    return std::equal(
        kExtension.begin(), kExtension.end(), path.end() - kExtension.size(),
        [](char lower, char given) { return std::tolower(static_cast<unsigned char>(given)) == lower; });
}

}  // namespace

std::optional<std::string> MissionUtilityDialog::ChooseMissionPath(platform::ui::FileDialogMode mode) const {
    std::optional<std::string> chosen = Services().RunFileDialog(MissionFileDialog(mode));
    if (chosen && chosen->size() > kMaxMissionPathLength) {
        ShowFailure(AsSentence(FileNameOf(*chosen) + " cannot be " +
                               (mode == platform::ui::FileDialogMode::Open ? "opened" : "saved") +
                               ": its path is " + std::to_string(chosen->size()) +
                               " bytes long, and a mission "
                               "path may have at most " +
                               std::to_string(kMaxMissionPathLength)),
                    "Choose a file in a folder with a shorter path.\nFile: " + *chosen);
        return std::nullopt;
    }
    return chosen;
}

void MissionUtilityDialog::OnOpen() {
    if (!AskAboutUnsavedChanges()) {
        return;
    }
    std::optional<std::string> chosen = ChooseMissionPath(platform::ui::FileDialogMode::Open);
    if (!chosen) {
        return;
    }
    (void)OpenMissionFile(*chosen);  // a failure has been shown
}

void MissionUtilityDialog::OnDropFiles(const std::vector<std::string>& paths) {
    const auto mission = std::find_if(paths.begin(), paths.end(), IsMissionFileName);
    if (mission == paths.end()) {
        return;
    }
    const std::string path = *mission;
    if (!AskAboutUnsavedChanges()) {
        return;
    }
    (void)OpenMissionFile(path);  // a failure has been shown
}

void MissionUtilityDialog::ReportOpenFailure(const std::string& path,
                                             const mission::ReadFailure& failure) const {
    uint32_t reason = failure.status;
    if (IsContainerOpenFailure(failure)) {
        // The failed open is the last call made to the file services, so their error is its reason.
        const uint32_t systemError = platform::files::Files().GetLastError();
        reason = systemError != 0 ? systemError : reason;
    }
    // The line of the error stream stays what it was, for scripts and logs.
    const std::string line = mission::CheckOrExitLine(failure.status, failure.text, path);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::string details = StatusDetail(failure.status);
    if (failure.text) {
        details += ": " + *failure.text;
    }
    if (reason != failure.status) {
        details += "\nSystem error: " + NamedStatus(reason);
    }
    details += "\nFile: " + path;
    ShowFailure(AsSentence(FileNameOf(path) +
                           " could not be opened: " + mission::ReadFailureSentence(failure, reason, path)),
                details);
}

bool MissionUtilityDialog::OpenMissionFile(const std::string& path) {
    // Everything is read before the editor changes: a file that fails halfway leaves it as it was.
    mission::MissionRecord record;
    mission::ReadFailure failure;
    if (!mission::ReadMissionFile(path, record, failure)) {
        ReportOpenFailure(path, failure);
        return false;
    }
    filePath = path;

    // In the order the file is read; each text marks the mission unsaved until the end of the command.
    Field(id::MissionNameField).SetWindowText(record.longMissionName);
    longMapName = std::move(record.longMapName);
    Field(id::MapFileField).SetWindowText(record.mapFileName);
    Field(id::MissionFileField).SetWindowText(record.missionName);
    Field(id::ResourcePointsField).SetWindowText(std::to_string(static_cast<int32_t>(record.numPoints)));
    Field(id::PurchaseFileField).SetWindowText(record.purchaseFile);
    slotTable = record.slotTable;
    description = std::move(record.description);
    // The drop cheat as the file has it, so that opening and saving keeps it; a file with neither block
    // leaves the box as it was.
    if (record.hasDropCheat) {
        DropCheatBox().SetCheck(true);
    } else if (record.hasDropCheatOff) {
        DropCheatBox().SetCheck(false);
    }
    KeepStoredProfiles(*filePath, record);
    RefreshRoster();
    MarkSaved();
    ResetHistory();
    statusNote_.clear();
    UpdateStatusLine();
    RememberRecentMission(*filePath);
    return true;
}

void MissionUtilityDialog::OnSave() {
    (void)SaveMission();  // the button has nothing more to do: a failure has been shown
}

void MissionUtilityDialog::OnSaveAs() {
    (void)SaveMissionAs();
}

MissionUtilityDialog::SaveResult MissionUtilityDialog::SaveMission() {
    if (!ConfirmCataloguesForSave()) {
        return SaveResult::Cancelled;
    }
    return WriteMission();
}

MissionUtilityDialog::SaveResult MissionUtilityDialog::SaveMissionAs() {
    if (!ConfirmCataloguesForSave()) {
        return SaveResult::Cancelled;
    }
    return ChooseNameAndWrite();
}

bool MissionUtilityDialog::ConfirmCataloguesForSave() {
    while (!CataloguesLoaded()) {
        const bool units = mechCatalogue.RecordCount() == 0 || vehicleCatalogue.RecordCount() == 0;
        const bool pilots = pilotCatalogue.RecordCount() == 0;
        std::string missing;
        std::string lost;
        if (units && pilots) {
            missing = "The unit and pilot catalogues are";
            lost = "the unit and pilot of every slot";
        } else if (units) {
            const bool mechs = mechCatalogue.RecordCount() == 0;
            const bool vehicles = vehicleCatalogue.RecordCount() == 0;
            missing = mechs && vehicles ? "The unit catalogues are"
                                        : (mechs ? "The mech catalogue is" : "The vehicle catalogue is");
            lost = mechs && vehicles
                       ? "the unit of every slot"
                       : (mechs ? "the unit and pilot of every mech slot" : "the unit of every vehicle slot");
        } else {
            missing = "The pilot catalogue is";
            lost = "the pilot of every mech slot";
        }
        const std::string target = filePath ? FileNameOf(*filePath) : std::string("the new mission file");
        const std::string question =
            missing + " not loaded, so saving would remove " + lost + " from " + target + ".";
        // The details list what Check finds now: every slot whose unit or pilot lies outside a missing list.
        const std::string findings = CheckFindings().empty()
                                         ? std::string()
                                         : "What Check finds in the mission now:\n" + CheckReport();
        const std::size_t answer =
            application_.AskChoice(question, {"Choose Game Folder\u2026", "Save Anyway", "Cancel"},
                                   kCancelSave, kCancelSave, findings);
        if (answer == kSaveAnyway) {
            return true;
        }
        if (answer != kChooseGameFolder || !ChooseGameFolder()) {
            return false;  // nothing is written
        }
        // A folder with the catalogues is the game folder now; the loop asks again if one of them is empty.
    }
    return true;
}

MissionUtilityDialog::SaveResult MissionUtilityDialog::WriteMission() {
    if (!filePath) {
        // Save As saves once it has a name.
        return ChooseNameAndWrite();
    }
    // A failed Save leaves everything as it was, the pilots not drawn and the generator where it stood, so
    // that the next Save draws what this one would have.
    const mission::SlotTable before = slotTable;
    const mission::PilotGenerator generatorBefore = mission::ProcessPilotGenerator();
    mission::MissionSaveInput input = SaveInputOf(*this);
    mission::PrepareSaveInput(input, {mechCatalogue, vehicleCatalogue, pilotCatalogue},
                              mission::ProcessPilotGenerator());
    // The drawn pilots stay in slotTable: the roster shows them after the save.
    slotTable = input.slotTable;
    mission::SaveFailure failure;
    const bool saved = mission::SaveMissionFile(*filePath, input, failure);
    if (!saved) {
        slotTable = before;
        mission::ProcessPilotGenerator() = generatorBefore;
        const std::string line = mission::CheckOrExitLine(failure.status, std::nullopt, *filePath);
        std::fprintf(stderr, "%s\n", line.c_str());
        ShowFailure(
            AsSentence("Could not save " + FileNameOf(*filePath) + ": " +
                       mission::FileStatusSentence(failure.status, *filePath, mission::FileAction::Write)),
            StatusDetail(failure.status) + " while trying to " + failure.what + "\nFile: " + *filePath);
        return SaveResult::Failed;
    }
    KeepSavedProfiles(input);
    RefreshRoster();
    MarkSaved();
    SyncHistory();
    RememberRecentMission(*filePath);
    // The roster changed without a word from the user: the status line names what the draw gave.
    statusNote_ = PilotDrawReport(before, slotTable, {mechCatalogue, vehicleCatalogue, pilotCatalogue});
    UpdateStatusLine();
    return SaveResult::Saved;
}

MissionUtilityDialog::SaveResult MissionUtilityDialog::ChooseNameAndWrite() {
    std::optional<std::string> chosen = ChooseMissionPath(platform::ui::FileDialogMode::Save);
    if (!chosen) {
        return SaveResult::Cancelled;
    }
    // A Save As that fails leaves the editor on the name it had.
    std::optional<std::string> previousPath = std::move(filePath);
    filePath = std::move(*chosen);
    SetWindowText(CaptionText());
    const SaveResult result = WriteMission();
    if (result == SaveResult::Failed) {
        filePath = std::move(previousPath);
        SetWindowText(CaptionText());
    }
    return result;
}

}  // namespace app
