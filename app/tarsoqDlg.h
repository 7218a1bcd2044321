#pragma once

// MissionUtilityDialog: the mission editor, the one window the user works in. It holds the editor state of
// the mission being edited (the fields below; the five text fields and the "Drop Cheat" box hold their
// values themselves), routes every control notification through its command table to one operation, and
// edits the force roster of one side at a time from the unit and pilot catalogues.
//
// Written against the dialog library only: a backend (Qt, or the headless one in tests) runs it through
// the application's services.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/EditHistory.h"
#include "app/RecentMissions.h"
#include "app/Resource.h"
#include "app/tarsoqResources.h"
#include "catalogue/Catalogue.h"
#include "mission/MissionReader.h"
#include "mission/MissionValues.h"
#include "mission/SlotChecks.h"
#include "mission/SlotEntry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"

namespace app {

class MissionUtilityDialog : public platform::ui::Dialog {
  public:
    // Builds the dialog on template 102 and loads appIcon. `application` gives the services (questions, file
    // dialogs, modal runs) and the name that captions the questions; it must outlive the dialog.
    explicit MissionUtilityDialog(const platform::ui::Application& application);

    // A mission file to open once the dialog has started (the file named on the command line): it opens
    // when the window is first shown (OnShown), after the first New, with Open's checks and effects but
    // without the file dialog.
    void SetStartupFile(std::string path) { startupFile_ = std::move(path); }

    // ---- editor state, in declaration order ----
    const AppIconImages& appIcon;
    // Full path of the mission file Save writes; none while the mission is untitled.
    std::optional<std::string> filePath;
    catalogue::Catalogue mechCatalogue{catalogue::CatalogueKind::Mech};
    catalogue::Catalogue vehicleCatalogue{catalogue::CatalogueKind::Vehicle};
    catalogue::Catalogue pilotCatalogue{catalogue::CatalogueKind::Pilot};
    // The side the twelve visible slots show: 0 Side A, 1 Side B.
    int32_t currentSide = 0;
    // For each visible slot, the type whose catalogue fills its unit list now (3 vehicles, 0-2 mechs; a
    // type above 3 from a file leaves the list as it was).
    std::array<uint32_t, mission::kSlotsPerSide> shownSlotType{};
    mission::SlotTable slotTable{};
    // The long map name of the last file opened; shown in no control, written back by Save.
    std::optional<std::string> longMapName;
    // The mission description (packet 1) with one zero byte appended; as a text it ends at its first zero.
    std::optional<std::vector<uint8_t>> description;
    // True while there are no unsaved changes.
    bool isSaved = true;

    // ---- the dialog and its state (tarsoqDlg.cpp) ----
    bool InitDialog();
    // The New command, also the reset at start-up; asks first when there are unsaved changes.
    void NewMission();
    // The unsaved state and the caption's "*" after the file name (or the untitled caption) go together.
    void MarkUnsaved();
    void MarkSaved();
    void OnTextChanged(int32_t id);
    void OnAbout();
    void OnExit();
    // When there are unsaved changes, asks "Changes have not been saved. Save this file now?" with Yes, No
    // and Cancel; Yes runs OnSave. Returns false when the user cancelled, or when the Save failed or was
    // cancelled: the command then stops and every edit stays. New, Open and Exit (Escape, the close box) all
    // ask through it.
    bool AskAboutUnsavedChanges();
    // The window caption for filePath and the unsaved state.
    std::string CaptionText() const;
    // Where the icon of a minimised window goes along one axis: (client - icon + 1) / 2, truncating toward
    // zero, so a client two pixels narrower than the icon still gives 0.
    static int32_t CentredIconOffset(int32_t clientExtent, int32_t iconExtent);

    // ---- the roster editor (tarsoqDlgRoster.cpp) ----
    void ShowSide(int32_t side);
    void RefreshRoster();
    // Records `type` for visible slot `slot` and refills its unit list when the list's catalogue changes
    // (or always with forceRefill, for a type up to 3). Returns whether the list was refilled; a refilled
    // list has no selection, and the caller selects the entry it shows (a type button the second entry,
    // RefreshRoster the slot's own: selecting one before the other would only change the list twice).
    bool SetSlotType(int32_t slot, uint32_t type, bool forceRefill);
    void OnTypeButton(int32_t id);
    void OnUnitSelected(int32_t id);
    void OnPilotSelected(int32_t id);

    // ---- the catalogues (tarsoqDlgCatalogues.cpp) ----
    void LoadMechCatalogue();
    void LoadVehicleCatalogue();
    void LoadPilotCatalogue();
    // The three loads above, one after the other on the calling thread.
    void LoadCatalogues();
    void FreeMechCatalogue();
    void FreeVehicleCatalogue();
    void FreePilotCatalogue();
    // Whether all three catalogues hold records: Save asks before it writes without them.
    bool CataloguesLoaded() const;
    // The text of the status line: the game folder and the catalogues' sizes, or how to choose a folder.
    std::string StatusLineText() const;
    void UpdateStatusLine();
    // The Game Folder command: the folder dialog, then SwitchGameFolder. Returns whether a folder that holds
    // the catalogues is now the game folder.
    bool ChooseGameFolder();
    // Makes `folder` the game folder: refused with a message naming the missing files when it lacks a
    // catalogue; otherwise entered, remembered, the three catalogues loaded again and the slots of the
    // mission re-selected from the positions it holds. Every field and the unsaved state stay.
    bool SwitchGameFolder(const std::string& folder);
    // Fills `list` with the catalogue's names in list order; the catalogue's listMap, computed when it was
    // loaded, is what this fill defines (catalogue/ListOrder.h). The list shows the names decoded as UTF-8
    // when the catalogue's file is UTF-8 and not plain ASCII, else byte for byte; its bytes are the file's.
    void FillList(platform::ui::DropDownList& list, const catalogue::Catalogue& catalogue) const;
    // How the names of `catalogue` are shown, as its file was found when it was loaded.
    platform::ui::TextEncoding EncodingOf(const catalogue::Catalogue& catalogue) const;

    // ---- the mission file commands (tarsoqDlgFiles.cpp) ----
    void OnOpen();
    void OnSave();
    void OnSaveAs();
    // Reads the mission file at `path` into the editor as Open does after its file dialog. Returns false
    // when the read failed: a message box says why in a sentence, and the editor shows exactly what it
    // showed before (every field, the roster, the held texts, the name, the caption, the unsaved state).
    bool OpenMissionFile(const std::string& path);
    // A mission file dropped on the window opens as Open does, with its question first when there are
    // unsaved changes. Only the first file ending in ".mpk" (any letter case) counts; other files are
    // passed over.
    void OnDropFiles(const std::vector<std::string>& paths) override;

    // ---- the mission's details, Check and Help (tarsoqDlgDetails.cpp, tarsoqDlgCheck.cpp,
    // tarsoqDlgHelp.cpp) ----
    // Shows the long map name and the description in the Details dialog; OK applies what changed as one
    // edit.
    void OnDetails();
    // Shows what CheckFindings finds, or that all is well, in a window.
    void OnCheck();
    void OnHelp();
    // What `mpk verify --catalogues` finds in the mission as it stands, with the same code, slot by slot.
    std::vector<mission::SlotProblem> CheckFindings() const;
    // CheckFindings as the Check window lists them, one finding a line ("Side A slot 3: ..."), or the
    // sentence that all is well.
    std::string CheckReport() const;
    static const char* HelpText();

    // ---- recent missions (tarsoqDlgRecent.cpp) ----
    // Where the recent missions are kept between runs; none (the default, and what tests use) keeps them
    // for this run only. Loads the list kept there.
    void SetRecentMissionsFile(std::optional<std::filesystem::path> file);
    const RecentMissions& Recent() const { return recent_; }
    // Opens entry `index` of the list (0 newest) as Open does; one that is gone is dropped with a message.
    void OnRecentMission(std::size_t index);

    // ---- accessibility (tarsoqDlgAccess.cpp) ----
    // Gives every control its accessible name and description; the roster's follow the side shown.
    void NameControls();
    // "Side A, slot 4, unit": the accessible name of a roster control.
    static std::string SlotControlName(int32_t side, int32_t slot, const std::string& part);

    // What the last command has to tell beside the status line's own text ("Saved; drawn pilots: ...");
    // empty when there is nothing.
    const std::string& StatusNote() const { return statusNote_; }

    // ---- undo and redo of the user's edits (tarsoqDlgHistory.cpp) ----
    // Takes back the last edit, showing the side it was made on; marks the mission unsaved. Nothing to
    // take back does nothing.
    void Undo();
    // Makes the last edit taken back again.
    void Redo();
    const EditHistory& History() const { return history_; }

    // ---- controls and services ----
    platform::ui::TextField& Field(int32_t id) const;
    platform::ui::DropDownList& UnitList(int32_t slot) const {
        return *unitLists_[static_cast<std::size_t>(slot)];
    }
    platform::ui::DropDownList& PilotList(int32_t slot) const {
        return *pilotLists_[static_cast<std::size_t>(slot)];
    }
    platform::ui::CheckBox& DropCheatBox() const { return *dropCheat_; }
    const platform::ui::Application& Application() const { return application_; }
    platform::ui::Services& Services() const { return application_.GetServices(); }

    // ---- dialog hooks ----
    bool OnInitDialog() override { return InitDialog(); }
    void OnShown() override;
    void OnCancel() override { OnExit(); }
    // The accept action (Enter with no push button focused) does nothing: ending the dialog there would throw
    // away every unsaved change with one key. Enter on a focused push button still presses it.
    void OnOK() override {}
    void OnSysCommand(uint32_t command, int32_t param) override;
    void OnPaint(platform::ui::Painter& painter) override;
    const platform::ui::Icon* OnQueryDragIcon() override;

  private:
    // How a Save ended.
    enum class SaveResult { Saved, Cancelled, Failed };

    void BuildCommandTable();
    void BuildAccelerators();
    void LimitTextFields();
    // Writes one line on the error stream when a catalogue file could not be read.
    void WarnMissingCatalogue(const char* path) const;
    // Applies the rule that a vehicle takes no pilot to visible slot `slot`: its pilot list shows position
    // 0 and the entry records it. The program's own refresh: no edit.
    void ApplyVehiclePilotRule(int32_t slot);
    // Fills the twelve pilot lists from the pilot catalogue.
    void FillPilotLists();
    // Save and Save As with their outcome: a failed Save shows the reason in a message box and leaves
    // the editor state as it was before the Save. Both first ask when a catalogue is not loaded.
    SaveResult SaveMission();
    SaveResult SaveMissionAs();
    // Save once the catalogue question has been answered: Save As first when the mission is untitled.
    SaveResult WriteMission();
    SaveResult ChooseNameAndWrite();
    // When a catalogue is not loaded, asks what to do: "Choose Game Folder…" (true once a folder with the
    // catalogues is entered), "Save Anyway" (true) or "Cancel" (false, also Escape's answer and the
    // default).
    bool ConfirmCataloguesForSave();
    // Says why the mission file at `path` could not be opened: the line on the error stream, and the message
    // box with the sentence and the details.
    void ReportOpenFailure(const std::string& path, const mission::ReadFailure& failure) const;
    // Shows a failure in a message box captioned with the application's name: a plain sentence, and the
    // status, its name and the full path in the details.
    void ShowFailure(const std::string& text, const std::string& details) const;
    // Runs the open or save dialog of a mission file and returns the chosen path; none when the user
    // cancelled, or when the path is longer than a mission path may be, which a message then says.
    std::optional<std::string> ChooseMissionPath(platform::ui::FileDialogMode mode) const;

    // History: what the controls and slotTable hold now, and its recording.
    EditorSnapshot Capture() const;
    void Restore(const EditorSnapshot& state, int32_t side);
    // Runs after a user edit: the state before it becomes an undo step. Text edits of one field in a row
    // are one step.
    void RecordEdit(EditKind kind, int32_t control);
    // After a change of the program's own (a side shown, a Save's pilots): the history's idea of the present
    // state catches up, without a step.
    void SyncHistory();
    // After New and Open: a fresh history.
    void ResetHistory();

    // Reads the catalogue file of `kind` once more to tell whether its names are UTF-8
    // (platform/text/Utf8Text.h).
    void FindCatalogueEncoding(catalogue::CatalogueKind kind);

    // The profiles the file at filePath stores and the slots as the file holds them (Open, Save), for
    // Check; none when there is no file or its force blocks could not be read.
    void KeepStoredProfiles(const std::string& path, const mission::MissionRecord& record);
    void KeepSavedProfiles(const mission::MissionSaveInput& written);
    void ForgetStoredProfiles();
    // The recent missions: `path` becomes the newest; the list is kept and the menu shows it.
    void RememberRecentMission(const std::string& path);
    void StoreRecent();
    void RefreshRecentMenu();
    void BuildSystemMenu();

    std::optional<mission::ProfileTable> storedProfiles_;
    mission::SlotTable storedSlots_{};
    RecentMissions recent_;
    std::optional<std::filesystem::path> recentFile_;
    std::string statusNote_;

    std::optional<std::string> startupFile_;
    // mech, vehicle, pilot
    std::array<platform::ui::TextEncoding, 3> catalogueEncodings_{};
    EditHistory history_;
    bool restoring_ = false;

    const platform::ui::Application& application_;
    std::array<platform::ui::TextField*, 5> fields_{};
    std::array<platform::ui::DropDownList*, mission::kSlotsPerSide> unitLists_{};
    std::array<platform::ui::DropDownList*, mission::kSlotsPerSide> pilotLists_{};
    platform::ui::CheckBox* dropCheat_ = nullptr;
};

}  // namespace app
