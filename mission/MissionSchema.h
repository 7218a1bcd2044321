#pragma once

// The names of packet 0 of a mission file: its blocks and keys, and the numbers Save always writes. Block
// names are matched exactly, key names (with their type code) without regard to letter case.

#include <cstdint>
#include <string>

namespace mission {

inline constexpr const char* kBlockGeneral = "General";
inline constexpr const char* kBlockMultiplayer = "Multiplayer";
inline constexpr const char* kBlockResourcePoints = "ResourcePoints";
inline constexpr const char* kBlockQuickStart = "MPQuickStart";
inline constexpr const char* kBlockDropCheatOff = "HammerDown0";
inline constexpr const char* kBlockDropCheatOn = "HammerDown1";

inline constexpr const char* kKeyPurchaseFile = "PurchaseFile";
inline constexpr const char* kKeyGameStateName = "GameStateName";
inline constexpr const char* kKeyMissionNumber = "MissionNumber";
inline constexpr const char* kKeyMissionName = "MissionName";
inline constexpr const char* kKeyLongMissionName = "LongMissionName";
inline constexpr const char* kKeyLongMapName = "LongMapName";
inline constexpr const char* kKeyMapFileName = "MapFileName";
inline constexpr const char* kKeyNumPoints = "numPoints";

// The fixed values of the General block.
inline constexpr const char* kGameStateNameValue = "Test Multiplayer Mission";
inline constexpr int32_t kMissionNumberValue = 42;

// "Side%dUnits" for side 0 or 1.
std::string ForceBlockName(int side);

// The keys of one slot, "Slot%d..." with the slot number in decimal.
std::string SlotTypeKey(int slot);
std::string SlotUnitDataKey(int slot);
std::string SlotPilotDataKey(int slot);
std::string SlotUnitProfileKey(int slot);
std::string SlotPilotProfileKey(int slot);

}  // namespace mission
