#include "app/tarsoqDlg.h"

#include "app/tarsoq.h"
#include "mission/MissionSchema.h"

namespace app {
namespace {

constexpr const char* kUnsavedQuestion = "Changes have not been saved. Save this file now?";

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

MissionUtilityDialog::MissionUtilityDialog(const ui::Application& application)
    : ui::Dialog(MissionEditorTemplate()), appIcon(LoadAppIcon()), application_(application) {
    for (int32_t fieldId = id::FirstTextField; fieldId <= id::LastTextField; ++fieldId) {
        fields_[static_cast<std::size_t>(fieldId - id::FirstTextField)] = Item<ui::TextField>(fieldId);
    }
    for (int32_t slot = 0; slot < mission::kSlotsPerSide; ++slot) {
        unitLists_[static_cast<std::size_t>(slot)] = Item<ui::DropDownList>(id::UnitList(slot));
        pilotLists_[static_cast<std::size_t>(slot)] = Item<ui::DropDownList>(id::PilotList(slot));
    }
    dropCheat_ = Item<ui::CheckBox>(id::DropCheatBox);
    BuildCommandTable();
}

void MissionUtilityDialog::BuildCommandTable() {
    using ui::Notification;
    ui::CommandTable& table = Commands();
    table.On(id::NewButton, Notification::Clicked, [this](int32_t) { NewMission(); });
    table.On(id::SideAButton, Notification::Clicked, [this](int32_t) { ShowSide(0); });
    table.On(id::SideBButton, Notification::Clicked, [this](int32_t) { ShowSide(1); });
    table.On(id::AboutButton, Notification::Clicked, [this](int32_t) { OnAbout(); });
    table.On(id::OpenButton, Notification::Clicked, [this](int32_t) { OnOpen(); });
    table.On(id::SaveButton, Notification::Clicked, [this](int32_t) { OnSave(); });
    table.On(id::SaveAsButton, Notification::Clicked, [this](int32_t) { OnSaveAs(); });
    table.OnRange(id::FirstTypeButton, id::LastTypeButton, Notification::Clicked,
                  [this](int32_t control) { OnTypeButton(control); });
    table.OnRange(id::FirstUnitList, id::LastUnitList, Notification::SelectionChanged,
                  [this](int32_t control) { OnUnitSelected(control); });
    table.OnRange(id::FirstPilotList, id::LastPilotList, Notification::SelectionChanged,
                  [this](int32_t control) { OnPilotSelected(control); });
    table.OnRange(id::FirstTextField, id::LastTextField, Notification::TextChanged,
                  [this](int32_t control) { OnTextChanged(control); });
    // "Exit" (the cancel id) is not routed: its click, Escape and the close box reach OnCancel, which
    // runs OnExit. "Drop Cheat" has no handler, so toggling it is no change to the mission.
}

void MissionUtilityDialog::LimitTextFields() {
    for (ui::TextField* field : fields_) {
        field->SetRefusedCharacters(kRefusedCharacters);
    }
    for (const FieldLimit& limit : kFieldLimits) {
        Field(limit.id).SetLimit(mission::ValueRoom(limit.key));
    }
}

bool MissionUtilityDialog::InitDialog() {
    LimitTextFields();
    if (ui::SystemMenu* menu = GetSystemMenu()) {
        std::optional<std::string> aboutText = LoadResourceString(resource::AboutMenuText);
        if (aboutText && !aboutText->empty()) {
            menu->AppendSeparator();
            menu->AppendItem(AboutSystemCommand, *aboutText);
        }
    }
    FreeMechCatalogue();
    FreeVehicleCatalogue();
    FreePilotCatalogue();
    mechCatalogue.ReleaseListMap();
    vehicleCatalogue.ReleaseListMap();
    pilotCatalogue.ReleaseListMap();
    longMapName.reset();
    description.reset();
    currentSide = 0;

    LoadMechCatalogue();
    LoadVehicleCatalogue();
    LoadPilotCatalogue();
    NewMission();
    SetIcon(appIcon.large, ui::IconSize::Big);
    SetIcon(appIcon.small, ui::IconSize::Small);
    return true;
}

bool MissionUtilityDialog::AskAboutUnsavedChanges() {
    if (isSaved) {
        return true;
    }
    int32_t answer = application_.AskQuestion(kUnsavedQuestion, ui::MessageButtons::YesNoCancel,
                                              ui::MessageIcon::Question);
    if (answer == ui::IdCancel) {
        return false;
    }
    if (answer == ui::IdYes) {
        // Whatever Save did (also a cancelled Save As), the command goes on; a failing Save ends the program.
        OnSave();
    }
    return true;
}

void MissionUtilityDialog::NewMission() {
    if (!AskAboutUnsavedChanges()) {
        return;
    }
    if (filePath) {
        filePath.reset();
        SetWindowText(kUntitledCaption);
    }
    for (ui::TextField* field : fields_) {
        field->SetWindowText("");
    }
    slotTable = mission::SlotTable{};
    ShowSide(0);
    CheckRadioButton(id::SideAButton, id::SideBButton, id::SideAButton);
    isSaved = true;
}

void MissionUtilityDialog::OnTextChanged(int32_t /*id*/) {
    MarkUnsaved();
}

void MissionUtilityDialog::OnAbout() {
    AboutDialog about;
    Services().RunModal(about);
}

void MissionUtilityDialog::OnSysCommand(uint32_t command, int32_t param) {
    if ((command & 0xFFFFFFF0u) == AboutSystemCommand) {
        OnAbout();
        return;
    }
    ui::Dialog::OnSysCommand(command, param);
}

int32_t MissionUtilityDialog::CentredIconOffset(int32_t clientExtent, int32_t iconExtent) {
    return (clientExtent - iconExtent + 1) / 2;
}

void MissionUtilityDialog::OnPaint(ui::Painter& painter) {
    if (!IsIconic()) {
        ui::Dialog::OnPaint(painter);
        return;
    }
    painter.EraseIconBackground();
    ui::Size icon = SystemIconSize();
    ui::Rect client = GetClientRect();
    painter.DrawIcon(CentredIconOffset(client.Width(), icon.width),
                     CentredIconOffset(client.Height(), icon.height), appIcon.large);
}

const ui::Icon* MissionUtilityDialog::OnQueryDragIcon() {
    return &appIcon.large;
}

void MissionUtilityDialog::OnExit() {
    FreeMechCatalogue();
    FreeVehicleCatalogue();
    FreePilotCatalogue();
    longMapName.reset();
    description.reset();
    filePath.reset();
    mechCatalogue.ReleaseListMap();
    vehicleCatalogue.ReleaseListMap();
    pilotCatalogue.ReleaseListMap();
    EndDialog(ui::IdCancel);
}

ui::TextField& MissionUtilityDialog::Field(int32_t id) const {
    return *fields_.at(static_cast<std::size_t>(id - id::FirstTextField));
}

}  // namespace app
