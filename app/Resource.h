#pragma once

// The ids of the editor's resources, controls and commands. The control ids are part of how the mission
// editor dialog is described and routed; the roster's ids follow from the slot number by fixed rules.

#include <cstdint>

#include "platform/ui/Ids.h"

namespace app {

namespace resource {
inline constexpr int32_t AboutDialog = 100;
inline constexpr int32_t DetailsDialog = 103;  // the long map name and the description
inline constexpr int32_t TextDialog = 104;     // a text to read: Check's findings, the help

inline constexpr int32_t AboutMenuText = 101;  // the string "&About tarsoq..."
inline constexpr int32_t MissionEditorDialog = 102;
inline constexpr int32_t AppIcon = 128;
}  // namespace resource

// The system-menu command of the "&About tarsoq..." item. A system command whose low four bits are
// cleared compares against it.
inline constexpr uint32_t AboutSystemCommand = 16;
// The system-menu command of the "&Game Folder..." item, compared the same way.
inline constexpr uint32_t GameFolderSystemCommand = 32;
// The system-menu commands of "&Details...", "&Check" and "&Help", compared the same way.
inline constexpr uint32_t DetailsSystemCommand = 48;
inline constexpr uint32_t CheckSystemCommand = 64;
inline constexpr uint32_t HelpSystemCommand = 80;
// The recent missions: item n (0 newest, up to 7) has command RecentSystemCommand + 16 n.
inline constexpr uint32_t RecentSystemCommand = 256;
inline constexpr uint32_t RecentSystemCommandStep = 16;

namespace id {
inline constexpr int32_t NewButton = 1000;
inline constexpr int32_t AboutButton = 1004;
inline constexpr int32_t OpenButton = 57601;
inline constexpr int32_t SaveButton = 57603;
inline constexpr int32_t SaveAsButton = 57604;
inline constexpr int32_t ExitButton = platform::ui::IdCancel;
// Commands of the keyboard alone (Ctrl+Z, Ctrl+Shift+Z): no control has these ids.
inline constexpr int32_t UndoCommand = 1300;
inline constexpr int32_t RedoCommand = 1301;
// The Game Folder command (Ctrl+G, and the system-menu item): no control has this id either.
inline constexpr int32_t GameFolderCommand = 1302;
// The status line along the bottom of the window: the game folder and the catalogues' sizes.
inline constexpr int32_t StatusLine = 1303;
// The commands of Ctrl+D (Details), F7 (Check) and F1 (Help), also reached from the system menu.
inline constexpr int32_t DetailsCommand = 1310;
inline constexpr int32_t CheckCommand = 1311;
inline constexpr int32_t HelpCommand = 1312;

inline constexpr int32_t MissionFileField = 1008;
inline constexpr int32_t MapFileField = 1009;
inline constexpr int32_t PurchaseFileField = 1010;
inline constexpr int32_t ResourcePointsField = 1011;
inline constexpr int32_t MissionNameField = 1012;
inline constexpr int32_t FirstTextField = MissionFileField;
inline constexpr int32_t LastTextField = MissionNameField;

inline constexpr int32_t DropCheatBox = 1200;
inline constexpr int32_t SideAButton = 1124;
inline constexpr int32_t SideBButton = 1125;

// The roster: slot s (0-11) has unit list 1052 + s, pilot list 1064 + s and the type buttons
// 1076 + 4s + type ("A" 0, "W" 1, "J" 2, "V" 3); force group g (1-3) has group box 1135 + g.
inline constexpr int32_t FirstUnitList = 1052;
inline constexpr int32_t LastUnitList = 1063;
inline constexpr int32_t FirstPilotList = 1064;
inline constexpr int32_t LastPilotList = 1075;
inline constexpr int32_t FirstTypeButton = 1076;
inline constexpr int32_t LastTypeButton = 1123;
inline constexpr int32_t FirstGroupBox = 1136;

inline constexpr int32_t UnitList(int32_t slot) {
    return FirstUnitList + slot;
}
inline constexpr int32_t PilotList(int32_t slot) {
    return FirstPilotList + slot;
}
inline constexpr int32_t TypeButton(int32_t slot, uint32_t type) {
    return FirstTypeButton + 4 * slot + static_cast<int32_t>(type);
}
inline constexpr int32_t GroupBox(int32_t group) {
    return FirstGroupBox - 1 + group;
}
}  // namespace id

}  // namespace app
