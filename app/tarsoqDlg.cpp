#include "app/tarsoqDlg.h"

#include <cstdio>

#include "app/tarsoq.h"
#include "mission/CheckOrExit.h"
#include "mission/MissionSchema.h"

namespace app {
namespace {

constexpr const char* kUnsavedQuestion = "Changes have not been saved. Save this file now?";
constexpr const char* kGameFolderMenuText = "&Game Folder\u2026";

// A double quote would end a value of the mission text early and a line break would end its key line, so
// no text field takes them.
constexpr const char* kRefusedCharacters = "\"\r\n";

// The longest text each field takes: what the key line Save writes it to holds beside the key name.
struct FieldLimit {
    int32_t id;
    const char* key;
};
constexpr FieldLimit kFieldLimits[] = {
    {id::MissionFileField, mission::kKeyMissionName},
    {id::MapFileField, mission::kKeyMapFileName},
    {id::PurchaseFileField, mission::kKeyPurchaseFile},
    {id::MissionNameField, mission::kKeyLongMissionName},
};

}  // namespace

MissionUtilityDialog::MissionUtilityDialog(const platform::ui::Application& application)
    : platform::ui::Dialog(MissionEditorTemplate()), appIcon(LoadAppIcon()), application_(application) {
    for (int32_t fieldId = id::FirstTextField; fieldId <= id::LastTextField; ++fieldId) {
        fields_[static_cast<std::size_t>(fieldId - id::FirstTextField)] =
            Item<platform::ui::TextField>(fieldId);
    }
    for (int32_t slot = 0; slot < mission::kSlotsPerSide; ++slot) {
        unitLists_[static_cast<std::size_t>(slot)] = Item<platform::ui::DropDownList>(id::UnitList(slot));
        pilotLists_[static_cast<std::size_t>(slot)] = Item<platform::ui::DropDownList>(id::PilotList(slot));
    }
    dropCheat_ = Item<platform::ui::CheckBox>(id::DropCheatBox);
    BuildCommandTable();
    BuildAccelerators();
}

void MissionUtilityDialog::BuildCommandTable() {
    using platform::ui::Notification;
    platform::ui::CommandTable& table = Commands();
    table.On(id::NewButton, Notification::Clicked, [this](int32_t) { NewMission(); });
    // Showing a side is no edit, but its vehicle pilot rule may change the roster.
    table.On(id::SideAButton, Notification::Clicked, [this](int32_t) {
        ShowSide(0);
        SyncHistory();
    });
    table.On(id::SideBButton, Notification::Clicked, [this](int32_t) {
        ShowSide(1);
        SyncHistory();
    });
    table.On(id::AboutButton, Notification::Clicked, [this](int32_t) { OnAbout(); });
    table.On(id::OpenButton, Notification::Clicked, [this](int32_t) { OnOpen(); });
    table.On(id::SaveButton, Notification::Clicked, [this](int32_t) { OnSave(); });
    table.On(id::SaveAsButton, Notification::Clicked, [this](int32_t) { OnSaveAs(); });
    // Each user edit becomes a step of the history once its handler has run.
    table.OnRange(id::FirstTypeButton, id::LastTypeButton, Notification::Clicked, [this](int32_t control) {
        OnTypeButton(control);
        RecordEdit(EditKind::TypeButton, control);
    });
    table.OnRange(id::FirstUnitList, id::LastUnitList, Notification::SelectionChanged,
                  [this](int32_t control) {
                      OnUnitSelected(control);
                      RecordEdit(EditKind::UnitChoice, control);
                  });
    table.OnRange(id::FirstPilotList, id::LastPilotList, Notification::SelectionChanged,
                  [this](int32_t control) {
                      OnPilotSelected(control);
                      RecordEdit(EditKind::PilotChoice, control);
                  });
    // Text changes come from the program too; New and Open start a fresh history after theirs, and an undo
    // makes its own.
    table.OnRange(id::FirstTextField, id::LastTextField, Notification::TextChanged, [this](int32_t control) {
        OnTextChanged(control);
        if (!restoring_) {
            RecordEdit(EditKind::Text, control);
        }
    });
    // Ticking or clearing "Drop Cheat" is an edit: Save writes it.
    table.On(id::DropCheatBox, Notification::Clicked, [this](int32_t control) {
        MarkUnsaved();
        RecordEdit(EditKind::DropCheat, control);
    });
    table.On(id::GameFolderCommand, Notification::Clicked, [this](int32_t) { (void)ChooseGameFolder(); });
    table.On(id::DetailsCommand, Notification::Clicked, [this](int32_t) { OnDetails(); });
    table.On(id::CheckCommand, Notification::Clicked, [this](int32_t) { OnCheck(); });
    table.On(id::HelpCommand, Notification::Clicked, [this](int32_t) { OnHelp(); });
    table.On(id::UndoCommand, Notification::Clicked, [this](int32_t) { Undo(); });
    table.On(id::RedoCommand, Notification::Clicked, [this](int32_t) { Redo(); });
    // "Exit" (the cancel id) is not routed: its click, Escape and the close box reach OnCancel, which
    // runs OnExit.
}

void MissionUtilityDialog::BuildAccelerators() {
    using platform::ui::KeyModifier::Ctrl;
    using platform::ui::KeyModifier::Shift;
    SetAccelerators({
        platform::ui::Accelerator{Ctrl, 'N', id::NewButton},
        platform::ui::Accelerator{Ctrl, 'O', id::OpenButton},
        platform::ui::Accelerator{Ctrl, 'S', id::SaveButton},
        platform::ui::Accelerator{Ctrl | Shift, 'S', id::SaveAsButton},
        // F1 opens the help, as in every desktop program; About keeps its button and menu item.
        platform::ui::Accelerator{platform::ui::KeyModifier::None, platform::ui::Key::F1, id::HelpCommand},
        platform::ui::Accelerator{platform::ui::KeyModifier::None, platform::ui::Key::F7, id::CheckCommand},
        platform::ui::Accelerator{Ctrl, 'D', id::DetailsCommand},
        platform::ui::Accelerator{Ctrl, 'G', id::GameFolderCommand},
        // A focused text field undoes and redoes its own typing.
        platform::ui::Accelerator{Ctrl, 'Z', id::UndoCommand, true},
        platform::ui::Accelerator{Ctrl | Shift, 'Z', id::RedoCommand, true},
    });
}

void MissionUtilityDialog::LimitTextFields() {
    for (platform::ui::TextField* field : fields_) {
        field->SetRefusedCharacters(kRefusedCharacters);
    }
    for (const FieldLimit& limit : kFieldLimits) {
        Field(limit.id).SetLimit(mission::ValueRoom(limit.key));
    }
}

void MissionUtilityDialog::BuildSystemMenu() {
    platform::ui::SystemMenu* menu = GetSystemMenu();
    if (menu == nullptr) {
        return;
    }
    std::optional<std::string> aboutText = LoadResourceString(resource::AboutMenuText);
    if (aboutText && !aboutText->empty()) {
        menu->AppendSeparator();
        menu->AppendItem(AboutSystemCommand, *aboutText);
    }
    menu->AppendItem(GameFolderSystemCommand, kGameFolderMenuText);
    menu->AppendSeparator();
    menu->AppendItem(DetailsSystemCommand, "&Details...\tCtrl+D");
    menu->AppendItem(CheckSystemCommand, "&Check\tF7");
    menu->AppendItem(HelpSystemCommand, "&Help\tF1");
    // The recent missions follow (RefreshRecentMenu).
    menu->AppendSeparator();
    RefreshRecentMenu();
}

bool MissionUtilityDialog::InitDialog() {
    LimitTextFields();
    BuildSystemMenu();
    FreeMechCatalogue();
    FreeVehicleCatalogue();
    FreePilotCatalogue();
    mechCatalogue.ReleaseListMap();
    vehicleCatalogue.ReleaseListMap();
    pilotCatalogue.ReleaseListMap();
    longMapName.reset();
    description.reset();
    currentSide = 0;

    LoadCatalogues();
    UpdateStatusLine();
    NewMission();
    SetIcon(appIcon.large, platform::ui::IconSize::Big);
    SetIcon(appIcon.small, platform::ui::IconSize::Small);
    return true;
}

void MissionUtilityDialog::OnShown() {
    if (startupFile_) {
        // New has run, so nothing is unsaved and Open has nothing to ask. A file that does not open leaves
        // the new mission and says why, over the window.
        std::optional<std::string> path = std::move(startupFile_);
        startupFile_.reset();
        (void)OpenMissionFile(*path);
    }
}

bool MissionUtilityDialog::AskAboutUnsavedChanges() {
    if (isSaved) {
        return true;
    }
    int32_t answer = application_.AskQuestion(kUnsavedQuestion, platform::ui::MessageButtons::YesNoCancel,
                                              platform::ui::MessageIcon::Question);
    if (answer == platform::ui::IdCancel) {
        return false;
    }
    // A Save that failed (and said why) or was cancelled keeps the edits: going on would throw them away.
    return answer != platform::ui::IdYes || SaveMission() == SaveResult::Saved;
}

void MissionUtilityDialog::MarkUnsaved() {
    isSaved = false;
    SetWindowText(CaptionText());
    // What the last Save told stays until the next edit.
    if (!statusNote_.empty()) {
        statusNote_.clear();
        UpdateStatusLine();
    }
}

void MissionUtilityDialog::MarkSaved() {
    isSaved = true;
    SetWindowText(CaptionText());
}

std::string MissionUtilityDialog::CaptionText() const {
    std::string caption = filePath ? std::string(kUntitledCaption) + " - " + *filePath : kUntitledCaption;
    return isSaved ? caption : caption + "*";
}

void MissionUtilityDialog::NewMission() {
    if (!AskAboutUnsavedChanges()) {
        return;
    }
    filePath.reset();
    for (platform::ui::TextField* field : fields_) {
        field->SetWindowText("");
    }
    slotTable = mission::SlotTable{};
    ForgetStoredProfiles();
    ShowSide(0);
    CheckRadioButton(id::SideAButton, id::SideBButton, id::SideAButton);
    MarkSaved();
    ResetHistory();
}

void MissionUtilityDialog::OnTextChanged(int32_t /*id*/) {
    MarkUnsaved();
}

void MissionUtilityDialog::OnAbout() {
    AboutDialog about;
    Services().RunModal(about);
}

void MissionUtilityDialog::OnSysCommand(uint32_t command, int32_t param) {
    const uint32_t item = command & 0xFFFFFFF0u;
    if (item == AboutSystemCommand) {
        OnAbout();
        return;
    }
    if (item == DetailsSystemCommand) {
        OnDetails();
        return;
    }
    if (item == CheckSystemCommand) {
        OnCheck();
        return;
    }
    if (item == HelpSystemCommand) {
        OnHelp();
        return;
    }
    if (item >= RecentSystemCommand &&
        item < RecentSystemCommand + RecentMissions::kMaxMissions * RecentSystemCommandStep) {
        OnRecentMission((item - RecentSystemCommand) / RecentSystemCommandStep);
        return;
    }
    if (item == GameFolderSystemCommand) {
        (void)ChooseGameFolder();
        return;
    }
    platform::ui::Dialog::OnSysCommand(command, param);
}

int32_t MissionUtilityDialog::CentredIconOffset(int32_t clientExtent, int32_t iconExtent) {
    return (clientExtent - iconExtent + 1) / 2;
}

void MissionUtilityDialog::OnPaint(platform::ui::Painter& painter) {
    if (!IsIconic()) {
        platform::ui::Dialog::OnPaint(painter);
        return;
    }
    painter.EraseIconBackground();
    platform::ui::Size icon = SystemIconSize();
    platform::ui::Rect client = GetClientRect();
    painter.DrawIcon(CentredIconOffset(client.Width(), icon.width),
                     CentredIconOffset(client.Height(), icon.height), appIcon.large);
}

const platform::ui::Icon* MissionUtilityDialog::OnQueryDragIcon() {
    return &appIcon.large;
}

void MissionUtilityDialog::OnExit() {
    // Exit, Escape and the close box: unsaved edits are not thrown away without the question of New.
    if (!AskAboutUnsavedChanges()) {
        return;
    }
    FreeMechCatalogue();
    FreeVehicleCatalogue();
    FreePilotCatalogue();
    longMapName.reset();
    description.reset();
    filePath.reset();
    mechCatalogue.ReleaseListMap();
    vehicleCatalogue.ReleaseListMap();
    pilotCatalogue.ReleaseListMap();
    EndDialog(platform::ui::IdCancel);
}

void MissionUtilityDialog::ShowFailure(const std::string& text, const std::string& details) const {
    application_.ShowMessage(text, details);
}

platform::ui::TextField& MissionUtilityDialog::Field(int32_t id) const {
    return *fields_.at(static_cast<std::size_t>(id - id::FirstTextField));
}

}  // namespace app
