// The mission file commands of the mission editor: Open reads a mission file into the text fields,
// longMapName, description and slotTable; Save writes them back through the mission layer; Save As asks for
// a name and then saves. The file work itself is the mission layer's (mission/MissionReader.h,
// mission/MissionWriter.h), and so are the pilot draw and the profiles (mission/CatalogueSet.h); what stays
// here is the question, the file dialogs, the controls and the caption. A failing Open or Save ends the
// editor through CheckOrExit.

#include <optional>
#include <string>
#include <utility>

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
ui::FileDialogRequest MissionFileDialog(ui::FileDialogMode mode) {
    ui::FileDialogRequest request;
    request.mode = mode;
    const bool opening = mode == ui::FileDialogMode::Open;
    request.title = opening ? kOpenDialogTitle : kSaveDialogTitle;
    request.filters = {ui::FileFilter{kMissionFilterText, kMissionFilterPattern}};
    request.selectedFilter = 0;
    request.initialDirectory = kMissionDirectory;
    request.defaultExtension = kMissionExtension;
    request.options =
        (opening ? ui::FileDialogOption::FileMustExist : ui::FileDialogOption::OverwritePrompt) |
        ui::FileDialogOption::HideReadOnly | ui::FileDialogOption::NoChangeDir;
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

}  // namespace

void MissionUtilityDialog::OnOpen() {
    if (!AskAboutUnsavedChanges()) {
        return;
    }
    std::optional<std::string> chosen = Services().RunFileDialog(MissionFileDialog(ui::FileDialogMode::Open));
    if (!chosen) {
        return;
    }
    // The name and the caption change before anything is read: a failed read ends the editor anyway.
    filePath = std::move(*chosen);
    SetWindowText(TitledCaption(*filePath));

    mission::MissionRecord record;
    mission::ReadFailure failure;
    const bool read = mission::ReadMissionFile(*filePath, record, failure);
    mission::CheckOrExit(read, failure.status, failure.text);

    // In the order the file is read; each text marks the mission unsaved until the end of the command.
    Field(id::MissionNameField).SetWindowText(record.longMissionName);
    longMapName = std::move(record.longMapName);
    Field(id::MapFileField).SetWindowText(record.mapFileName);
    Field(id::MissionFileField).SetWindowText(record.missionName);
    Field(id::ResourcePointsField).SetWindowText(std::to_string(static_cast<int32_t>(record.numPoints)));
    Field(id::PurchaseFileField).SetWindowText(record.purchaseFile);
    slotTable = record.slotTable;
    description = std::move(record.description);
    RefreshRoster();
    isSaved = true;
}

void MissionUtilityDialog::OnSave() {
    if (!filePath) {
        // Save As saves once it has a name.
        OnSaveAs();
        return;
    }
    mission::MissionSaveInput input = SaveInputOf(*this);
    mission::PrepareSaveInput(input, {mechCatalogue, vehicleCatalogue, pilotCatalogue},
                              mission::ProcessPilotGenerator());
    // The drawn pilots stay in slotTable: the roster shows them after the save.
    slotTable = input.slotTable;
    mission::SaveFailure failure;
    const bool saved = mission::SaveMissionFile(*filePath, input, failure);
    mission::CheckOrExit(saved, failure.status);
    RefreshRoster();
    isSaved = true;
}

void MissionUtilityDialog::OnSaveAs() {
    std::optional<std::string> chosen = Services().RunFileDialog(MissionFileDialog(ui::FileDialogMode::Save));
    if (!chosen) {
        return;
    }
    filePath = std::move(*chosen);
    SetWindowText(TitledCaption(*filePath));
    OnSave();
}

}  // namespace app
