/*
 * Opens a mission file's text packet as a typed ini file inside the container, then reads two
 * profile keys per slot from each side's force block.
 */
#include "mission/StoredProfiles.h"

#include <optional>

#include "fileio/PacketedFile.h"
#include "mission/MissionSchema.h"
#include "typedini/TypedIniFile.h"

namespace mission {

namespace {

// Looks in the block sought last, so SeekBlock must come first. Any nonzero status counts as no
// profile and does not fail the whole read.
std::optional<std::string> ReadProfile(typedini::TypedIniFile& text, const std::string& key) {
    char buffer[mission::kTextCapacity];
    if (text.ReadKeyString(key.c_str(), buffer, sizeof buffer) != 0) {
        return std::nullopt;
    }
    return std::string(buffer);
}

}  // namespace

bool ReadStoredProfiles(const std::string& path, ProfileTable& profiles) {
    profiles = ProfileTable{};
    fileio::PacketedFile container;
    if (container.Open(path.c_str(), fileio::ModeRead, fileio::StandardChildSlots) != 0 ||
        container.SeekPacket(mission::kMissionTextPacket) != 0) {
        return false;
    }
    // Declared after `container`, so it is destroyed before the parent it reads through.
    typedini::TypedIniFile text;
    if (text.OpenChild(&container, container.GetPacketSize(), fileio::StandardChildSlots) != 0) {
        return false;
    }
    // Filled apart from `profiles`, so a failure at side 1 does not leave side 0's values behind.
    ProfileTable read{};
    for (int side = 0; side < kSideCount; ++side) {
        if (text.SeekBlock(ForceBlockName(side).c_str()) != 0) {
            return false;
        }
        for (int slot = 0; slot < kSlotsPerSide; ++slot) {
            read[side][slot].unitProfile = ReadProfile(text, SlotUnitProfileKey(slot));
            read[side][slot].pilotProfile = ReadProfile(text, SlotPilotProfileKey(slot));
        }
    }
    profiles = read;
    return true;
}

}  // namespace mission
