#include "app/tarsoqDlg.h"

#include <cstdio>

#include "app/tarsoq.h"
#include "mission/CheckOrExit.h"

namespace app {
namespace {

constexpr const char* kUnsavedQuestion = "Changes have not been saved. Save this file now?";

// A double quote would end a value of the mission text early and a line break would end its key line, so
// no text field takes them.
constexpr const char* kRefusedCharacters = "\"\r\n";

// The longest text each field takes: what its key line holds beside the key name.
struct FieldLimit {
    int32_t id;
    std::size_t maxLength;
};
constexpr FieldLimit kFieldLimits[] = {
    {id::MissionFileField, 236},
    {id::MapFileField, 236},
    {id::PurchaseFileField, 235},
    {id::MissionNameField, 232},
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
    BuildAccelerators();
}

void MissionUtilityDialog::BuildCommandTable() {
    using ui::Notification;
    ui::CommandTable& table = Commands();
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
    // Toggling "Drop Cheat" does not mark the mission unsaved, but it can be taken back.
    table.On(id::DropCheatBox, Notification::Clicked,
             [this](int32_t control) { RecordEdit(EditKind::DropCheat, control); });
    table.On(id::UndoCommand, Notification::Clicked, [this](int32_t) { Undo(); });
    table.On(id::RedoCommand, Notification::Clicked, [this](int32_t) { Redo(); });
    // "Exit" (the cancel id) is not routed: its click, Escape and the close box reach OnCancel, which
    // runs OnExit.
}

void MissionUtilityDialog::BuildAccelerators() {
    using ui::KeyModifier::Ctrl;
    using ui::KeyModifier::Shift;
    SetAccelerators({
        ui::Accelerator{Ctrl, 'N', id::NewButton},
        ui::Accelerator{Ctrl, 'O', id::OpenButton},
        ui::Accelerator{Ctrl, 'S', id::SaveButton},
        ui::Accelerator{Ctrl | Shift, 'S', id::SaveAsButton},
        ui::Accelerator{ui::KeyModifier::None, ui::Key::F1, id::AboutButton},
        // A focused text field undoes and redoes its own typing.
        ui::Accelerator{Ctrl, 'Z', id::UndoCommand, true},
        ui::Accelerator{Ctrl | Shift, 'Z', id::RedoCommand, true},
    });
}

void MissionUtilityDialog::LimitTextFields() {
    for (ui::TextField* field : fields_) {
        field->SetRefusedCharacters(kRefusedCharacters);
    }
    for (const FieldLimit& limit : kFieldLimits) {
        Field(limit.id).SetLimit(limit.maxLength);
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
    if (startupFile_) {
        // New has just run, so nothing is unsaved and Open has nothing to ask.
        OpenMissionFile(*startupFile_);
        startupFile_.reset();
    }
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
    if (answer == ui::IdYes && SaveMission() == SaveResult::Failed) {
        // A failed Save has kept the edits and said why; going on would throw them away.
        return false;
    }
    // A cancelled Save As goes on: the user chose not to save.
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

void MissionUtilityDialog::ShowFailure(const std::string& line) const {
    application_.AskQuestion(line, ui::MessageButtons::Ok, ui::MessageIcon::Warning);
}

ui::TextField& MissionUtilityDialog::Field(int32_t id) const {
    return *fields_.at(static_cast<std::size_t>(id - id::FirstTextField));
}

}  // namespace app
