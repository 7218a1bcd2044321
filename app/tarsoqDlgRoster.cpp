// The force roster editor: the twelve visible slots of the side shown, their type buttons, unit lists and
// pilot lists, kept in step with slotTable.

#include "app/tarsoqDlg.h"

namespace app {
namespace {

constexpr uint32_t kVehicle = mission::kUnitTypeVehicle;

// The group box captions of force groups 1-3, for Side A and Side B.
constexpr const char* kGroupCaptions[2][3] = {
    {" Force Group 1 - Side A ", " Force Group 2 - Side A ", " Force Group 3 - Side A "},
    {" Force Group 1 - Side B ", " Force Group 2 - Side B ", " Force Group 3 - Side B "},
};

bool IsVisibleSlot(int32_t slot) {
    return slot >= 0 && slot < mission::kSlotsPerSide;
}

}  // namespace

void MissionUtilityDialog::ShowSide(int32_t side) {
    // Only the two side buttons and New call this; any other side would index past slotTable.
    if (side < 0 || side >= mission::kSideCount) {
        return;
    }
    currentSide = side;
    RefreshRoster();
    for (int32_t group = 1; group <= 3; ++group) {
        GetDlgItem(id::GroupBox(group))->SetWindowText(kGroupCaptions[side][group - 1]);
    }
    // The roster's controls are named after the side they show.
    NameControls();
}

void MissionUtilityDialog::RefreshRoster() {
    for (int32_t slot = 0; slot < mission::kSlotsPerSide; ++slot) {
        mission::SlotEntry& entry = slotTable[currentSide][slot];
        shownSlotType[slot] = entry.unitType;
        SetSlotType(slot, entry.unitType, true);
        // A type above 3 checks no button: the check would lie outside the slot's four.
        int32_t check =
            entry.unitType <= kVehicle ? id::TypeButton(slot, entry.unitType) : platform::ui::IdStatic;
        CheckRadioButton(id::TypeButton(slot, 0), id::TypeButton(slot, kVehicle), check);
        UnitList(slot).SetCurSel(entry.unitPosition);
        PilotList(slot).SetCurSel(entry.pilotPosition);
    }
}

bool MissionUtilityDialog::SetSlotType(int32_t slot, uint32_t type, bool forceRefill) {
    if (!IsVisibleSlot(slot)) {
        return false;
    }
    slotTable[currentSide][slot].unitType = type;
    bool refilled = false;
    if (mission::IsMechType(type)) {
        if (forceRefill || shownSlotType[slot] == kVehicle) {
            FillList(UnitList(slot), mechCatalogue);
            refilled = true;
        }
    } else if (type == kVehicle) {
        if (forceRefill || shownSlotType[slot] != kVehicle) {
            FillList(UnitList(slot), vehicleCatalogue);
            refilled = true;
            ApplyVehiclePilotRule(slot);
        }
    }
    shownSlotType[slot] = type;
    // A vehicle can hold no pilot, so its list takes no choice; back on a mech it shows its selection again.
    PilotList(slot).Enable(type != kVehicle);
    return refilled;
}

void MissionUtilityDialog::OnTypeButton(int32_t id) {
    if (id < id::FirstTypeButton || id > id::LastTypeButton) {
        return;
    }
    int32_t slot = (id - id::FirstTypeButton) / 4;
    uint32_t type = static_cast<uint32_t>((id - id::FirstTypeButton) % 4);
    if (SetSlotType(slot, type, false)) {
        // A new catalogue in the slot starts at its second entry.
        UnitList(slot).SetCurSel(1);
        int32_t selected = UnitList(slot).GetCurSel();
        slotTable[currentSide][slot].unitPosition = selected == platform::ui::ListError ? 0 : selected;
    }
    MarkUnsaved();
}

void MissionUtilityDialog::OnUnitSelected(int32_t id) {
    int32_t slot = id - id::FirstUnitList;
    if (!IsVisibleSlot(slot)) {
        return;
    }
    slotTable[currentSide][slot].unitPosition = UnitList(slot).GetCurSel();
    MarkUnsaved();
}

void MissionUtilityDialog::ApplyVehiclePilotRule(int32_t slot) {
    // A vehicle takes no pilot. With no pilot catalogue the list has no position 0, and the entry records
    // the list's "none" (-1).
    PilotList(slot).SetCurSel(0);
    slotTable[currentSide][slot].pilotPosition = PilotList(slot).GetCurSel();
}

void MissionUtilityDialog::OnPilotSelected(int32_t id) {
    int32_t slot = id - id::FirstPilotList;
    if (!IsVisibleSlot(slot)) {
        return;
    }
    mission::SlotEntry& entry = slotTable[currentSide][slot];
    if (entry.unitType == kVehicle) {
        ApplyVehiclePilotRule(slot);
    } else {
        entry.pilotPosition = PilotList(slot).GetCurSel();
    }
    MarkUnsaved();
}

}  // namespace app
