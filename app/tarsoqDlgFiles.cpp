// The mission file commands of the mission editor: Open reads a mission file into the text fields,
// longMapName, description and slotTable; Save writes them back through the mission layer; Save As asks for
// a name and then saves. The file work itself is the mission layer's (mission/MissionReader.h,
// mission/MissionWriter.h), and so are the pilot draw and the profiles (mission/CatalogueSet.h); what stays
// here is the question, the file dialogs, the controls and the caption. A failing Open ends the editor
// through CheckOrExit (nothing unsaved is at stake: Open asked first); a failing Save shows its error line
// in a message box and leaves the editor as it was, unsaved, with the previous file untouched.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "app/PilotDrawReport.h"
#include "app/tarsoqDlg.h"
#include "mission/CatalogueSet.h"
#include "mission/CheckOrExit.h"
#include "mission/FieldText.h"
#include "mission/MissionReader.h"
#include "mission/MissionValues.h"
#include "mission/MissionWriter.h"

namespace app {
namespace {

constexpr const char* kMissionFilterText = "Velkora Multiplayer Data Files (*.mpk)";
constexpr const char* kMissionFilterPattern = "*.mpk";
constexpr const char* kOpenDialogTitle = "Open Velkora Multiplayer Data File";
constexpr const char* kSaveDialogTitle = "Save Velkora Multiplayer Data File";
constexpr const char* kMissionDirectory = ".\\data\\savegame";
constexpr const char* kMissionExtension = "mpk";
// The dialogs' file-name buffer holds a path of this many characters and its terminating zero.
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
    request.maxPathLength = kMaxMissionPathLength;
    return request;
}

std::string TitledCaption(const std::string& path) {
    return std::string(kUntitledCaption) + " - " + path;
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

void MissionUtilityDialog::OnOpen() {
    if (!AskAboutUnsavedChanges()) {
        return;
    }
    std::optional<std::string> chosen =
        Services().RunFileDialog(MissionFileDialog(platform::ui::FileDialogMode::Open));
    if (!chosen) {
        return;
    }
    OpenMissionFile(*chosen);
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
    OpenMissionFile(path);
}

void MissionUtilityDialog::OpenMissionFile(const std::string& path) {
    // The name and the caption change before anything is read: a failed read ends the editor anyway.
    filePath = path;
    SetWindowText(TitledCaption(*filePath));

    mission::MissionRecord record;
    mission::ReadFailure failure;
    const bool read = mission::ReadMissionFile(*filePath, record, failure);
    mission::CheckOrExit(read, failure.status, failure.text, *filePath);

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
    isSaved = true;
    ResetHistory();
    statusNote_.clear();
    RememberRecentMission(*filePath);
}

void MissionUtilityDialog::OnSave() {
    (void)SaveMission();  // the button has nothing more to do: a failure has been shown
}

void MissionUtilityDialog::OnSaveAs() {
    (void)SaveMissionAs();
}

MissionUtilityDialog::SaveResult MissionUtilityDialog::SaveMission() {
    if (!filePath) {
        // Save As saves once it has a name.
        return SaveMissionAs();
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
        ShowFailure(line);
        return SaveResult::Failed;
    }
    KeepSavedProfiles(input);
    statusNote_ = PilotDrawReport(before, slotTable, {mechCatalogue, vehicleCatalogue, pilotCatalogue});
    RefreshRoster();
    isSaved = true;
    SyncHistory();
    RememberRecentMission(*filePath);
    return SaveResult::Saved;
}

MissionUtilityDialog::SaveResult MissionUtilityDialog::SaveMissionAs() {
    std::optional<std::string> chosen =
        Services().RunFileDialog(MissionFileDialog(platform::ui::FileDialogMode::Save));
    if (!chosen) {
        return SaveResult::Cancelled;
    }
    // A Save As that fails leaves the editor on the name it had.
    std::optional<std::string> previousPath = std::move(filePath);
    const std::string previousCaption = WindowText();
    filePath = std::move(*chosen);
    SetWindowText(TitledCaption(*filePath));
    const SaveResult result = SaveMission();
    if (result == SaveResult::Failed) {
        filePath = std::move(previousPath);
        SetWindowText(previousCaption);
    }
    return result;
}

}  // namespace app
