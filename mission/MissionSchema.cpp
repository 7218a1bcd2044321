#include "mission/MissionSchema.h"

#include <charconv>
#include <cstring>

namespace mission {

namespace {

// Built in one string with its length reserved: the mission reader asks for three keys of every slot.
std::string SlotKey(int slot, const char* field) {
    char digits[12];
    const std::size_t length =
        static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, slot).ptr - digits);
    const std::size_t fieldLength = std::strlen(field);
    std::string key;
    key.reserve(4 + length + fieldLength);
    key.append("Slot", 4).append(digits, length).append(field, fieldLength);
    return key;
}

}  // namespace

std::string ForceBlockName(int side) {
    return "Side" + std::to_string(side) + "Units";
}

std::string SlotTypeKey(int slot) {
    return SlotKey(slot, "Type");
}
std::string SlotUnitDataKey(int slot) {
    return SlotKey(slot, "UnitData");
}
std::string SlotPilotDataKey(int slot) {
    return SlotKey(slot, "PilotData");
}
std::string SlotUnitProfileKey(int slot) {
    return SlotKey(slot, "UnitProfile");
}
std::string SlotPilotProfileKey(int slot) {
    return SlotKey(slot, "PilotProfile");
}

}  // namespace mission
