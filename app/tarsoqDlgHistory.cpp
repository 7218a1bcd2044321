// Undo and redo of the user's edits in the mission editor: the history keeps snapshots of what the edits
// change (app/EditHistory.h); this file takes them from the controls and puts them back.

#include "app/tarsoqDlg.h"

namespace app {

EditorSnapshot MissionUtilityDialog::Capture() const {
    EditorSnapshot state;
    for (int32_t fieldId = id::FirstTextField; fieldId <= id::LastTextField; ++fieldId) {
        state.texts[static_cast<std::size_t>(fieldId - id::FirstTextField)] = Field(fieldId).Text();
    }
    state.dropCheat = DropCheatBox().IsChecked();
    state.slotTable = slotTable;
    state.longMapName = longMapName;
    state.description = description;
    return state;
}

void MissionUtilityDialog::Restore(const EditorSnapshot& state, int32_t side) {
    // The program's own text changes are no new steps.
    restoring_ = true;
    for (int32_t fieldId = id::FirstTextField; fieldId <= id::LastTextField; ++fieldId) {
        const std::string& text = state.texts[static_cast<std::size_t>(fieldId - id::FirstTextField)];
        if (Field(fieldId).Text() != text) {
            Field(fieldId).SetWindowText(text);
        }
    }
    restoring_ = false;
    DropCheatBox().SetCheck(state.dropCheat);
    slotTable = state.slotTable;
    longMapName = state.longMapName;
    description = state.description;
    // The side the step was made on, shown as its button shows it.
    ShowSide(side);
    CheckRadioButton(id::SideAButton, id::SideBButton, side == 0 ? id::SideAButton : id::SideBButton);
    MarkUnsaved();
    SyncHistory();
}

void MissionUtilityDialog::Undo() {
    if (!history_.CanUndo()) {
        return;
    }
    const EditStep step = history_.Undo();
    Restore(step.state, step.side);
}

void MissionUtilityDialog::Redo() {
    if (!history_.CanRedo()) {
        return;
    }
    const EditStep step = history_.Redo();
    Restore(step.state, step.side);
}

void MissionUtilityDialog::RecordEdit(EditKind kind, int32_t control) {
    history_.Record(kind, control, currentSide, Capture());
}

void MissionUtilityDialog::SyncHistory() {
    history_.Sync(Capture());
}

void MissionUtilityDialog::ResetHistory() {
    history_.Reset(Capture());
}

}  // namespace app
