#pragma once

// The facts of a mission file: which packet holds what, the names of packet 0 (its blocks and keys), the
// numbers Save always writes, and the room of a text on its key line. Block names are matched exactly, key
// names (with their type code) without regard to letter case.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "typedini/IniLineFormat.h"

namespace mission {

// A mission file is a container of two packets: the mission text, and the description with its zero byte.
inline constexpr int32_t kMissionTextPacket = 0;
inline constexpr int32_t kDescriptionPacket = 1;
inline constexpr int32_t kMissionPacketCount = 2;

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

// Open reads every text value into one buffer of this capacity, its terminating zero included: the typed ini
// reader's line limit, so that a whole line's text would fit.
inline constexpr uint32_t kTextCapacity = typedini::MaxLineLength;
// The longest key line Save writes, before its CR LF: its whole text and a zero fit Open's text buffer.
inline constexpr std::size_t kMaxKeyLineLength = kTextCapacity - 1;
// What a text key line holds besides its key name and value: "st " before the name, "=\"" and "\"" around
// the value.
inline constexpr std::size_t kTextKeyLineFrame = std::string_view("st =\"\"").size();
// The characters left for the key name and the value together.
inline constexpr std::size_t kMaxKeyAndValueLength = kMaxKeyLineLength - kTextKeyLineFrame;
static_assert(kMaxKeyAndValueLength == 247, "the room of every mission saved so far");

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
