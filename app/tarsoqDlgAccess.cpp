// The accessible names and descriptions of the mission editor's controls: what a screen reader announces,
// made of the words the window itself shows ("Side A, slot 4, unit"), so that a user who hears a control
// can find it in what Check reports ("Side A slot 4: ...") and in what others see. The roster's names
// follow the side shown; slots are numbered from 0, as Check, mpk and the mission file number them.

#include <string>

#include "app/tarsoqDlg.h"
#include "mission/SlotChecks.h"

namespace app {
namespace {

struct ControlWords {
    int32_t id;
    const char* name;
    const char* description;
};

constexpr ControlWords kFixedWords[] = {
    {id::MissionFileField, "Mission File", "The mission file's name, without folder and extension (Alt+M)"},
    {id::MapFileField, "Map File", "The map file's name, without folder and extension (Alt+A)"},
    {id::PurchaseFileField, "Purchase File",
     "The purchase file's name, without folder and extension (Alt+P)"},
    {id::MissionNameField, "Mission Name", "The mission's name as the game shows it (Alt+N)"},
    {id::ResourcePointsField, "RP's", "The resource points, digits only (Alt+R)"},
    {id::DropCheatBox, "Drop Cheat", "Whether the mission allows the drop cheat"},
    {id::SideAButton, "Side A", "Shows the twelve slots of Side A"},
    {id::SideBButton, "Side B", "Shows the twelve slots of Side B"},
    {id::NewButton, "New", "Starts a new mission (Ctrl+N)"},
    {id::OpenButton, "Open", "Opens a mission file (Ctrl+O)"},
    {id::SaveButton, "Save", "Saves the mission (Ctrl+S)"},
    {id::SaveAsButton, "Save As", "Saves the mission under a new name (Ctrl+Shift+S)"},
    {id::AboutButton, "About", "Shows the program's name and version"},
    {id::ExitButton, "Exit", "Ends the editor, asking first about unsaved changes (Escape)"},
};

constexpr const char* kTypeNames[4] = {"A", "W", "J", "V"};
constexpr const char* kTypeDescriptions[4] = {
    "The first variant of the slot's mech",
    "The second variant of the slot's mech",
    "The third variant of the slot's mech",
    "A vehicle, which takes no pilot",
};

}  // namespace

std::string MissionUtilityDialog::SlotControlName(int32_t side, int32_t slot, const std::string& part) {
    return std::string(mission::SideName(side)) + ", slot " + std::to_string(slot) + ", " + part;
}

void MissionUtilityDialog::NameControls() {
    for (const ControlWords& words : kFixedWords) {
        if (platform::ui::Control* control = GetDlgItem(words.id)) {
            control->SetAccessibleName(words.name);
            control->SetAccessibleDescription(words.description);
        }
    }
    for (int32_t group = 1; group <= 3; ++group) {
        platform::ui::Control* frame = GetDlgItem(id::GroupBox(group));
        // The frame's caption names the group and the side; a reader needs no blanks around it.
        const std::string& caption = frame->WindowText();
        const std::size_t first = caption.find_first_not_of(' ');
        const std::size_t last = caption.find_last_not_of(' ');
        frame->SetAccessibleName(first == std::string::npos ? "" : caption.substr(first, last - first + 1));
    }
    for (int32_t slot = 0; slot < mission::kSlotsPerSide; ++slot) {
        const std::string group = "Force group " + std::to_string(slot / 4 + 1) + ": ";
        UnitList(slot).SetAccessibleName(SlotControlName(currentSide, slot, "unit"));
        UnitList(slot).SetAccessibleDescription(group + "the mech or vehicle of the slot");
        PilotList(slot).SetAccessibleName(SlotControlName(currentSide, slot, "pilot"));
        PilotList(slot).SetAccessibleDescription(group + "the pilot of the slot; a vehicle takes none");
        for (uint32_t type = 0; type < 4; ++type) {
            platform::ui::Control* button = GetDlgItem(id::TypeButton(slot, type));
            button->SetAccessibleName(
                SlotControlName(currentSide, slot, std::string("type: ") + kTypeNames[type]));
            button->SetAccessibleDescription(std::string(kTypeDescriptions[type]) +
                                             "; the arrow keys choose among A, W, J and V");
        }
    }
}

}  // namespace app
