#pragma once

// The values of a mission file as plain data: what Open reads from a file (MissionRecord) and what Save
// writes into one (MissionSaveInput). Neither knows a window; the editor moves them to and from its
// controls, the command-line tool to and from its own forms.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mission/SlotEntry.h"

namespace mission {

// What ReadMissionFile reads, exactly as the file holds it: texts as read (at most 253 characters each),
// numbers without range checks.
struct MissionRecord {
    std::string missionName;      // key MissionName: the "Mission File" field
    std::string mapFileName;      // key MapFileName: the "Map File" field
    std::string purchaseFile;     // key PurchaseFile: the "Purchase File" field
    std::string longMissionName;  // key LongMissionName: the "Mission Name" field
    std::string longMapName;      // key LongMapName: shown nowhere, written back by Save
    uint32_t numPoints = 0;       // key numPoints; the editor shows it as signed decimal (int32_t)
    // The MPQuickStart block is present, so the force blocks were read into slotTable. Without it slotTable
    // is all zero.
    bool hasQuickStart = false;
    SlotTable slotTable{};
    // The bytes of packet 1 with one zero byte appended; as a text it ends at its first zero byte.
    std::vector<uint8_t> description;
    // The HammerDown1 block (drop cheat on) is present. Probing it never fails a read.
    bool hasDropCheat = false;
    // The HammerDown0 block (drop cheat off) is present. A file with neither block says nothing of the drop
    // cheat; the editor then leaves its "Drop Cheat" box as it was.
    bool hasDropCheatOff = false;
};

// The profile texts of one slot, resolved by the caller through the catalogues. A profile that is none
// writes no key; one that is given is written only where the schema has the key (a unit profile when the
// slot has a unit, a pilot profile when it also holds a mech).
struct SlotProfiles {
    std::optional<std::string> unitProfile;
    std::optional<std::string> pilotProfile;
};

using ProfileTable = std::array<std::array<SlotProfiles, kSlotsPerSide>, kSideCount>;

// What SaveMissionFile writes. The texts are the values exactly as they go into the mission text: the
// caller has already taken the file-name part (FileNamePart) of the three file names. A value whose key line
// would not fit the line limit is cut to fit (key name and value together at most kMaxKeyAndValueLength).
struct MissionSaveInput {
    std::string purchaseFile;     // PurchaseFile
    std::string missionName;      // MissionName
    std::string longMissionName;  // LongMissionName
    std::string longMapName;      // LongMapName; the editor passes "" while it holds none
    std::string mapFileName;      // MapFileName
    uint32_t numPoints = 0;       // numPoints, written as signed decimal
    bool dropCheat = false;       // writes the block HammerDown1 when set, else HammerDown0
    SlotTable slotTable{};        // after the pilot draw (DrawPilots)
    ProfileTable profiles{};
    // Packet 1: the text up to its first zero byte and that zero byte. None writes "No Description Provided".
    std::optional<std::string> description;
};

// A key line holds at most 253 characters before its CR LF; for a text value that leaves this many
// characters for the key name and the value together.
inline constexpr std::size_t kMaxKeyAndValueLength = 247;

// Packet 1 written when the mission holds no description.
inline constexpr const char* kNoDescriptionText = "No Description Provided";

}  // namespace mission
