#pragma once

// The names of packet 0 of a mission file: its blocks and keys, and the numbers Save always writes. Block
// names are matched exactly, key names (with their type code) without regard to letter case.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// A key line holds at most 253 characters before its CR LF; for a text value ("st Key=\"value\"") that
// leaves this many characters for the key name and the value together.
inline constexpr std::size_t kMaxKeyAndValueLength = 247;

// The room a text value has on the key line of `key`: the most characters of it that Save writes, and so
// the most a text field or a built mission may hold for that key. MissionName and MapFileName have 236,
// PurchaseFile 235, LongMissionName 232.
constexpr std::size_t ValueRoom(std::string_view key) {
    return key.size() < kMaxKeyAndValueLength ? kMaxKeyAndValueLength - key.size() : 0;
}

// "Side%dUnits" for side 0 or 1.
std::string ForceBlockName(int side);

// The keys of one slot, "Slot%d..." with the slot number in decimal.
std::string SlotTypeKey(int slot);
std::string SlotUnitDataKey(int slot);
std::string SlotPilotDataKey(int slot);
std::string SlotUnitProfileKey(int slot);
std::string SlotPilotProfileKey(int slot);

}  // namespace mission
